#pragma once

#include "common/CommandLineError.h"
#include "processor/JittleAudioProcessor.h"

#include <optional>

// Loads --preset into the processor: an existing file by path, otherwise a factory preset by name
// (the factory files are written first). Returns the refusal when neither works.
std::optional<CommandLineError> loadSnapshotPreset(JittleAudioProcessor& processor,
                                                   const juce::String& preset);
