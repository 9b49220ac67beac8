#pragma once

#include "state/PresetDocument.h"

#include <juce_core/juce_core.h>

// Checks the standalone program's settings file before JUCE's PropertiesFile reads it. The file is
// only the user's, yet JUCE reads it with no bounds: its XML reader recurses once per level, and
// "filterState" goes to MemoryBlock::fromBase64Encoding, which allocates whatever length the text
// declares before reading any data. Works on bytes alone (juce_core only), so that anything can
// drive it without files, a window or audio.
namespace SettingsCheck
{
// Far more than this program ever writes: the largest state it restores, in base64, with the
// audio setup beside it.
inline constexpr size_t maxFileBytes = 4 << 20;

// The largest filterState worth decoding: the framework's binary XML header (8 bytes), the longest
// state text the processor reads and its terminating zero.
inline constexpr juce::int64 maxFilterStateBytes = PresetDocument::maxPresetFileBytes + 9;

// Empty when JUCE can read these bytes as the settings file without harm; otherwise a short phrase
// saying what is wrong with them, fit to follow the file's name on one line.
juce::String problemWith(const void* data, size_t size);

// The same for one filterState value, as JUCE's PropertiesFile hands it to the standalone wrapper:
// empty, or the block's length in decimal, a dot and exactly the characters the framework's base64
// writes for that many bytes.
juce::String problemWithFilterState(const juce::String& value);
} // namespace SettingsCheck
