#pragma once

#include <juce_core/juce_core.h>

// Before JUCE reads the settings file: a file that SettingsCheck refuses is renamed beside itself,
// "Jittle.settings.bad-YYYYMMDD-HHMMSS", so that nothing it holds is lost or overwritten and the
// program starts with default settings. One line on stderr says what was wrong and where it went.
namespace SettingsSetAside
{
enum class Outcome
{
    usable,    // absent, or a file JUCE may read
    setAside,  // it was bad and now has another name; JUCE will find no file
    stillThere // it is bad and could not be renamed: JUCE must not be started on it
};

Outcome setAsideIfBad(const juce::File& settingsFile);
} // namespace SettingsSetAside
