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
        if (child->getTagName() != paramType.toString())
            continue;
        if (child->getStringAttribute(idProperty) != parameterId ||
            !child->hasAttribute(valueProperty.toString()))
            continue;
        if (const auto number = parseNumber(child->getStringAttribute(valueProperty)))
            return toFiniteFloat(*number);
        return std::nullopt;
    }
    return std::nullopt;
}

juce::String readPresetName(const juce::XmlElement& root)
{
    return root.getStringAttribute(presetNameProperty);
}

void setParameterValue(juce::ValueTree& state, const juce::String& parameterId, float value)
{
    for (auto child : state)
    {
        if (child.hasType(paramType) && child.getProperty(idProperty).toString() == parameterId)
        {
            child.setProperty(valueProperty, static_cast<double>(value), nullptr);
            return;
        }
    }

    juce::ValueTree param(paramType);
    param.setProperty(idProperty, parameterId, nullptr);
    param.setProperty(valueProperty, static_cast<double>(value), nullptr);
    state.appendChild(param, nullptr);
}

bool write(const juce::ValueTree& state, const juce::File& target)
{
    const auto xml = state.createXml();
    return xml != nullptr && xml->writeTo(target);
}
} // namespace PresetFile
