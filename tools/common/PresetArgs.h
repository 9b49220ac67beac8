#pragma once

#include "common/CommandLineError.h"
#include "processor/JittleAudioProcessor.h"

// "--preset NAME|FILE" as the tools take it: a factory preset by name (writing the factory set
// first when it is missing or stale, as the editor would), otherwise a preset file by path.
bool applyPresetArgument(JittleAudioProcessor& processor, const juce::String& nameOrFile,
                         CommandLineError& error);

// The factory preset names in order, then the user presets, one per line.
juce::String describePresets(JittleAudioProcessor& processor);
