#pragma once

#include "lv2/Lv2StateText.h"
#include "state/StateBlock.h"

#include <juce_core/juce_core.h>

#include <map>
#include <regex>
#include <string>

namespace lv2_testing
{
// The plug-in's own state text inside a host's saved state (the value of its StateString key).
inline std::string stateStringIn(const std::string& savedState)
{
    static const std::regex value(":StateString>\\s+\"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(savedState, match, value) ? match[1].str() : std::string();
}

// The parameter values the plug-in's state holds, by ID; empty when there is no readable state.
inline std::map<std::string, float> parameterValuesIn(const std::string& savedState)
{
    std::map<std::string, float> values;
    const auto text = stateStringIn(savedState);
    const auto block = Lv2StateText::decode(text.c_str(), text.size());
    if (!block.has_value())
        return values;
    const auto xml = juce::parseXML(StateBlock::textOf(block->getData(), static_cast<int>(block->getSize())));
    if (xml == nullptr)
        return values;
    for (auto* record : xml->getChildWithTagNameIterator("PARAM"))
        values[record->getStringAttribute("id").toStdString()] =
            static_cast<float>(record->getDoubleAttribute("value"));
    return values;
}
} // namespace lv2_testing
