#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The "PARAM" records of a state tree, kept free of values that are not finite numbers: a NaN or
// an infinity in a record would reach the parameter, the audio and the next save.
namespace ParameterRecords
{
// Removes every record whose value is not a finite number, so that the parameter counts as absent
// from the state (and keeps its current value). Finite values, however large, are left for the
// parameter to clamp into its range.
juce::ValueTree withoutNonFiniteValues(juce::ValueTree state);

// Gives every record whose value is not a finite number its parameter's default, so that nothing
// non-finite is ever written out.
void replaceNonFiniteValuesWithDefaults(juce::ValueTree& state, juce::AudioProcessorValueTreeState& apvts);
} // namespace ParameterRecords
