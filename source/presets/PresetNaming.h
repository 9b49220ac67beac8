#pragma once

#include <juce_core/juce_core.h>

// How a preset name becomes a file: the legal file name of the name (with line breaks, tabs and
// other control characters turned into spaces), plus ".xml". The same rule writes a preset and
// finds one by name, in the factory and the user folder alike.
namespace PresetNaming
{
// The file name for a preset name, or an empty string when nothing usable is left of the name
// (only characters that file names may not hold, blanks and dots): such a file would be hidden
// or would name the folder itself.
juce::String fileNameFor(const juce::String& presetName);

// The file name for a preset name without its ".xml": how preset lists recognise the current
// preset among their files. Empty when the name has no usable file name.
juce::String fileStemFor(const juce::String& presetName);

// True when the name is too long for a file name and its file name holds only the start of it:
// another long name that starts the same way maps to the same file.
bool isCutShort(const juce::String& presetName);

// The preset file for a name directly inside the folder, or an empty File when the name has no
// usable file name. Never lands outside the folder: the path is joined rather than parsed, so a
// leading "~" stays a plain character.
juce::File fileIn(const juce::File& folder, const juce::String& presetName);
} // namespace PresetNaming
