#include "presets/PresetFile.h"

#include <cmath>
#include <limits>

namespace PresetFile
{
namespace
{
// Accepts the decimal text of a number with nothing but blanks around it, independent of the
// host's locale.
std::optional<double> parseNumber(const juce::String& text)
{
    const auto trimmed = text.trim();
    auto p = trimmed.getCharPointer();
    const auto start = p;
    const auto value = juce::CharacterFunctions::readDoubleValue(p);
    if (p == start || !p.isEmpty())
        return std::nullopt;
    return value;
}

std::optional<float> toFiniteFloat(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // A finite double beyond float's range would turn into infinity when narrowed; the parameter
    // clamps the largest float to its range like any other value too big for it.
    constexpr auto largest = static_cast<double>(std::numeric_limits<float>::max());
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
        if (const auto number = parseNumber(child->getStringAttribute(StateXml::valueProperty)))
            return toFiniteFloat(*number);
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
    return xml != nullptr && xml->writeTo(target);
}
} // namespace PresetFile
