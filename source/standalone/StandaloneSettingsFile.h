#pragma once

#include <juce_core/juce_core.h>

namespace StandaloneSettingsFile
{
// The file JUCE's standalone application keeps its settings in (~/.config/Jittle.settings), worked
// out from the same options it gives its PropertiesFile, so that the program checks the very file
// JUCE is about to read.
juce::File location();
} // namespace StandaloneSettingsFile
