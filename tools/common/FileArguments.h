#pragma once

#include "common/CommandLineError.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// A file a tool writes, with the role its refusals name it by ("output", "trace").
struct WrittenFile
{
    juce::String role;
    juce::File file;
};

// Refuses file arguments a run would destroy or hang on: an input that is not a regular file (a FIFO,
// a device, a folder), a written file that exists and is not a regular file, and a written file that
// is the input or another written file, through symbolic links, relative paths and hard links alike.
// input: juce::File() when the run reads none.
std::optional<CommandLineError> refuseUnsafeFiles(const juce::File& input,
                                                  const std::vector<WrittenFile>& written);
