#pragma once

#include <juce_core/juce_core.h>

// JUCE saves the settings into "Jittle_temp<hex>.settings" beside the settings file and renames it
// over the file. A program killed while saving (SIGKILL just after SIGTERM, a power cut) leaves that
// temporary file behind, and nothing else ever removes it; the next start does. Only ordinary files
// named exactly as JUCE names them are removed.
namespace StaleTemporaries
{
// The number of files removed.
int removeBeside(const juce::File& settingsFile);

// True for the names JUCE's TemporaryFile gives the settings file's temporaries: the name, "_temp",
// a random number in hexadecimal (with "_2", "3", ... when that name was taken) and the extension.
bool isTemporaryName(const juce::String& fileName, const juce::File& settingsFile);
} // namespace StaleTemporaries
