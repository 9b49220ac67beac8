// A preset file's text as the preset reader takes it: the checks made before parsing, then the parse.
#include "state/PresetDocument.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto text = juce::String::fromUTF8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (const auto xml = PresetDocument::parse(text))
        (void)xml->getNumChildElements();
    return 0;
}
