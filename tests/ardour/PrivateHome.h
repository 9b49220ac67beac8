#pragma once

#include <juce_core/juce_core.h>

namespace ardour_tests
{
// A fresh home folder for one Ardour run, so that Ardour finds the Jittle just built and nothing a
// user installed, keeps its configuration and caches out of the real home, and finds the test
// script's process-call log and export format:
//   ~/.vst3/Jittle.vst3, ~/.lv2/Jittle.lv2        links to the build's bundles
//   ~/.lv2/JittleTestLatency.lv2                  the tests' latent plug-in
//   ~/.config/ardour7/scripts/                    the process-call log DSP script
//   ~/.config/ardour7/export/                     the 32-bit float WAV export format and preset
//   ~/.cache/ardour7/vst/                         Ardour's VST3 scan of the bundle
// Ardour's Lua interpreter does not scan VST3 bundles itself; it reads the cache its scanner
// writes, so the scanner runs here.
class PrivateHome
{
public:
    explicit PrivateHome(const juce::File& folder);

    // Lays the folder out as above; false with the reason when a step fails.
    bool prepare(juce::String& error) const;

    const juce::File& folder() const { return home; }

private:
    juce::File home;
};
} // namespace ardour_tests
