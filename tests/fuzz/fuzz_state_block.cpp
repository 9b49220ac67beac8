// A host's project state as the plug-in reads it: the block, its text, the document checks and the
// tree the parameters are restored from.
#include "state/NumberText.h"
#include "state/PresetDocument.h"
#include "state/StateBlock.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto text = StateBlock::textOf(data, static_cast<int>(size > 1u << 24 ? 1u << 24 : size));
    if (text.isEmpty())
        return 0;
    if (const auto xml = PresetDocument::parse(text))
    {
        // The numbers in it, as the plug-in reads them.
        const auto tree = juce::ValueTree::fromXml(*xml);
        (void)NumberText::parseFinite(tree.getProperty("uiScale").toString());
        (void)NumberText::parseFlag(tree.getProperty("lightning").toString());
        (void)NumberText::parseFlag(tree.getProperty("presetIsFactory").toString());
        for (const auto& child : tree)
            (void)NumberText::parseFinite(child.getProperty("value").toString());
    }
    return 0;
}
