#include "processor/ParameterRecords.h"

#include "presets/PresetFile.h"

#include <cmath>

namespace ParameterRecords
{
namespace
{
bool isRecordWithValue(const juce::ValueTree& child)
{
    return child.hasType(PresetFile::paramType) && child.hasProperty(PresetFile::valueProperty);
}

// The number the parameter tree reads from the value, text or number alike.
double numberIn(const juce::ValueTree& record)
{
    return static_cast<double>(record.getProperty(PresetFile::valueProperty));
}
} // namespace

juce::ValueTree withoutNonFiniteValues(juce::ValueTree state)
{
    for (int i = state.getNumChildren(); --i >= 0;)
    {
        const auto child = state.getChild(i);
        if (isRecordWithValue(child) && !std::isfinite(numberIn(child)))
            state.removeChild(i, nullptr);
    }
    return state;
}

void replaceNonFiniteValuesWithDefaults(juce::ValueTree& state, juce::AudioProcessorValueTreeState& apvts)
{
    for (auto child : state)
    {
        if (!isRecordWithValue(child) || std::isfinite(numberIn(child)))
            continue;
        if (auto* parameter = apvts.getParameter(child.getProperty(PresetFile::idProperty).toString()))
            child.setProperty(PresetFile::valueProperty,
                              static_cast<double>(parameter->convertFrom0to1(parameter->getDefaultValue())),
                              nullptr);
        else
            child.removeProperty(PresetFile::valueProperty, nullptr);
    }
}
} // namespace ParameterRecords
