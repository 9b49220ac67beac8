/*
 * Cleans the direct PARAM children of a state tree that carry a value. One pass removes each such
 * record whose value is not finite. The other pass rewrites that value to the parameter's default
 * in real units, or drops the value when no parameter has the record's ID.
 */
#include "processor/ParameterRecords.h"

#include "presets/StateXml.h"

#include <cmath>

namespace ParameterRecords
{
namespace
{
bool isRecordWithValue(const juce::ValueTree& child)
{
    return child.hasType(StateXml::paramType) && child.hasProperty(StateXml::valueProperty);
}

// The number the parameter tree reads from the value, text or number alike.
double numberIn(const juce::ValueTree& record)
{
    // Uses the var's own conversion, so a value stored as text is read as a number.
    return static_cast<double>(record.getProperty(StateXml::valueProperty));
}
} // namespace

// A ValueTree is a handle to shared data, so the removals also show in the caller's tree.
juce::ValueTree withoutNonFiniteValues(juce::ValueTree state)
{
    // Walking backwards keeps the indices of children not yet visited valid after a removal.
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
        // The default is converted from 0..1 into the parameter's units; Free Ms, for example, is
        // written as 125.
        if (auto* parameter = apvts.getParameter(child.getProperty(StateXml::idProperty).toString()))
            child.setProperty(StateXml::valueProperty,
                              static_cast<double>(parameter->convertFrom0to1(parameter->getDefaultValue())),
                              nullptr);
        else
            child.removeProperty(StateXml::valueProperty, nullptr);
    }
}
} // namespace ParameterRecords
