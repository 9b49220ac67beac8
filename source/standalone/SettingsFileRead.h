#pragma once

#include <juce_core/juce_core.h>

// Reads the settings file's bytes without ever blocking or reading without end: whatever is at its
// path is examined before it is opened, and only an ordinary file of bounded size is read.
namespace SettingsFileRead
{
struct Result
{
    enum class Kind
    {
        absent,  // nothing at the path (or a link to nothing): JUCE starts with defaults
        read,    // bytes holds the whole file
        problem, // problem says why it cannot be read as a settings file
    };

    Kind kind = Kind::absent;
    juce::MemoryBlock bytes;
    juce::String problem;
};

Result read(const juce::File& file, size_t maxBytes);
} // namespace SettingsFileRead
