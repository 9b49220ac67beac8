#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The parameter records of a state tree on their way in. The parameter tree binds a record to a
// parameter by its "id" alone, whatever the record's tag, and reads its "value" as a number: a text
// that is not one would act as 0, a NaN would reach the host and the next save.
namespace ParameterRecords
{
// Removes every record with an "id" whose value is missing or is not a finite number (text or not):
// such a parameter counts as absent from the state, like one with no record, and keeps the value in
// force. A value kept is stored as its number; finite values, however large, are left for the
// parameter to clamp into its range.
juce::ValueTree withFiniteValuesOnly(juce::ValueTree state);

// On the way out: a record whose value is not a finite number gets its parameter's value in force.
// Parameters refuse such values; this keeps a save clean should one reach the tree by another way.
void writeValuesInForceForNonFinite(juce::ValueTree& state, juce::AudioProcessorValueTreeState& apvts);
} // namespace ParameterRecords
