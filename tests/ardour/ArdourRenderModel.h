#pragma once

#include "JittleControls.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>
#include <vector>

namespace ardour_tests
{
// What Ardour 7.3 hands a plug-in when it exports the session range at one buffer size: two
// seconds of stopped buffers (its export pre-roll), then a roll-in from before the range's start to
// fill the session's latency, cut at the start; positions rounded to its 1/1920 ticks. For a VST3
// the roll-in plays, and JUCE's VST3 client passes its negative sample positions on as 0; for an LV2
// Ardour sends the roll-in as stopped.
struct ArdourExportModel
{
    PluginFormat format = PluginFormat::vst3;
    int bufferSize = 1024;
    int worstLatency = 0; // Ardour's worst_latency_preroll
    int trackLatency = 0; // the plug-in's track's playback latency

    // How far before the range's start the plug-in's calls begin.
    int rollIn() const;
    // jittle-render's options for this model.
    juce::StringArray rendererOptions() const;
};

// jittle-render's output for the input with the settings (ID, value in the parameter's own units) at
// the tempo, under the extra options; empty when the renderer failed (the reason in `log`).
juce::AudioBuffer<float> renderWithJittleRender(const juce::AudioBuffer<float>& input,
                                                const std::vector<std::pair<juce::String, double>>& settings,
                                                double tempo, const juce::StringArray& options,
                                                juce::String& log);
} // namespace ardour_tests
