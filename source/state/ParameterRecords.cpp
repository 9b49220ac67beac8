/*
 * Cleans the values of a state tree's parameter records. On the way in, each record with an id
 * keeps its value only as a finite double clamped to float's range. On the way out, a non-finite
 * value is replaced by its parameter's current value.
 */
#include "state/ParameterRecords.h"

#include "state/NumberText.h"
#include "state/StateXml.h"

#include <cmath>
#include <limits>
#include <optional>

namespace ParameterRecords
{
namespace
{
std::optional<double> finiteNumberIn(const juce::var& value)
{
    if (value.isString())
        return NumberText::parseFinite(value.toString());
    if (value.isDouble() || value.isInt() || value.isInt64() || value.isBool())
    {
        // A bool converts to 0 or 1, so it is kept as a number.
        const auto number = static_cast<double>(value);
        if (std::isfinite(number))
            return number;
    }
    return std::nullopt;
}

// A finite double beyond float's range would turn into infinity where the tree hands it to the
// parameter; the largest float is clamped into range like any other value too big for it.
double withinFloatRange(double number)
{
    constexpr auto largest = static_cast<double>(std::numeric_limits<float>::max());
    return juce::jlimit(-largest, largest, number);
}
} // namespace

juce::ValueTree withFiniteValuesOnly(juce::ValueTree state)
{
    // The loop runs backwards because removeChild shifts every later child down by one index.
    for (int i = state.getNumChildren(); --i >= 0;)
    {
        auto record = state.getChild(i);
        if (!record.hasProperty(StateXml::idProperty))
            continue;
        // The text "0.25" is stored as the double 0.25. The text "1e999" is out of range for
        // from_chars, so its record is removed. A finite 1e300 is clamped to float's largest
        // value.
        if (const auto number = finiteNumberIn(record.getProperty(StateXml::valueProperty)))
            record.setProperty(StateXml::valueProperty, withinFloatRange(*number), nullptr);
        else
            state.removeChild(i, nullptr);
    }
    return state;
}

void writeValuesInForceForNonFinite(juce::ValueTree& state, juce::AudioProcessorValueTreeState& apvts)
{
    for (auto record : state)
    {
        if (!record.hasProperty(StateXml::valueProperty) ||
            std::isfinite(static_cast<double>(record.getProperty(StateXml::valueProperty))))
            continue;
        if (auto* parameter = apvts.getParameter(record.getProperty(StateXml::idProperty).toString()))
            record.setProperty(StateXml::valueProperty,
                               static_cast<double>(parameter->convertFrom0to1(parameter->getValue())),
                               nullptr);
        else
            record.removeProperty(StateXml::valueProperty, nullptr);
    }
}
} // namespace ParameterRecords
