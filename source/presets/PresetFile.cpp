/*
 * Reads and edits the PARAM children of a preset's state. findValue scans an XML root,
 * setParameterValue edits a value tree, and write turns the tree into XML and saves it to a file.
 */
#include "presets/PresetFile.h"

#include "state/NumberText.h"

#include <limits>

namespace PresetFile
{
namespace
{
float toFiniteFloat(double value)
{
    // A finite double beyond float's range would turn into infinity when narrowed; the parameter
    // clamps the largest float to its range like any other value too big for it.
    constexpr auto largest = static_cast<double>(std::numeric_limits<float>::max());
    // For example, 1e300 becomes the largest float rather than infinity; values within float range
    // only lose precision.
    return static_cast<float>(juce::jlimit(-largest, largest, value));
}
} // namespace

std::optional<float> findValue(const juce::XmlElement& root, const juce::String& parameterId)
{
    for (auto* child : root.getChildIterator())
    {
        if (child->getTagName() != StateXml::paramType.toString())
            continue;
        if (child->getStringAttribute(StateXml::idProperty) != parameterId ||
            !child->hasAttribute(StateXml::valueProperty.toString()))
            continue;
        if (const auto number = NumberText::parseFinite(child->getStringAttribute(StateXml::valueProperty)))
            return toFiniteFloat(*number);
        // The first matching PARAM decides the result: a value that does not parse ends the search
        // with nothing, and a later duplicate is not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

juce::String readPresetName(const juce::XmlElement& root)
{
    return root.getStringAttribute(StateXml::presetNameProperty);
}

void setParameterValue(juce::ValueTree& state, const juce::String& parameterId, float value)
{
    for (auto child : state)
    {
        if (child.hasType(StateXml::paramType) &&
            child.getProperty(StateXml::idProperty).toString() == parameterId)
        {
            // Only the first child with the ID changes; any later duplicate keeps its old value.
            child.setProperty(StateXml::valueProperty, static_cast<double>(value), nullptr);
            return;
        }
    }

    juce::ValueTree param(StateXml::paramType);
    param.setProperty(StateXml::idProperty, parameterId, nullptr);
    param.setProperty(StateXml::valueProperty, static_cast<double>(value), nullptr);
    state.appendChild(param, nullptr);
}

bool write(const juce::ValueTree& state, const juce::File& target)
{
    const auto xml = state.createXml();
    // A tree that yields no XML returns false without touching the target.
    return xml != nullptr && xml->writeTo(target);
}
} // namespace PresetFile
