#pragma once

#include "common/CommandLineError.h"
#include "common/ParameterArgs.h"
#include "processor/JittleAudioProcessor.h"

// "--preset NAME|FILE" as the tools take it: a factory preset by name (writing the factory set
// first when it is missing or stale, as the editor would), otherwise a preset file by path.
bool applyPresetArgument(JittleAudioProcessor& processor, const juce::String& nameOrFile,
                         CommandLineError& error);

// The tools' starting sound: the --preset (when one is named), then every --set on top of it, so a
// --set always wins over the preset whatever the order on the command line.
bool applyPresetThenAssignments(JittleAudioProcessor& processor, const juce::String& presetArgument,
                                const juce::Array<ParameterAssignment>& assignments, CommandLineError& error);

// The factory preset names in order, then the user presets, one per line.
juce::String describePresets(JittleAudioProcessor& processor);
