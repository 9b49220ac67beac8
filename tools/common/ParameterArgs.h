#pragma once

#include "common/CommandLineError.h"
#include "state/NumberText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// "ID=VALUE" as the tools take it: a parameter ID and a real value in the parameter's own units
// (a choice's index, the switch 0 or 1).
struct ParameterAssignment
{
    juce::String id;
    float value = 0.0f;
};

// Parses "ID=VALUE" against the processor's parameters; refuses unknown IDs and non-numbers.
std::optional<ParameterAssignment>
parseAssignment(const juce::String& text, juce::AudioProcessorValueTreeState& apvts, CommandLineError& error);

// Parses every "ID=VALUE" in order; the first refused one fills error and gives nothing.
std::optional<juce::Array<ParameterAssignment>> parseAssignments(const juce::StringArray& texts,
                                                                 juce::AudioProcessorValueTreeState& apvts,
                                                                 CommandLineError& error);

// Sets the parameter to the real value the way a host's automation does (clamped by its range).
void applyAssignment(const ParameterAssignment& assignment, juce::AudioProcessorValueTreeState& apvts);

// One line per parameter: index, ID, name, range, default.
juce::String describeParameters(juce::AudioProcessor& processor);
