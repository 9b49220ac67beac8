/*
 * Turns the model of Ardour's export into jittle-render options, and runs jittle-render with a
 * tempo, parameter settings and those options. rendererOptions builds on rollIn, and
 * renderWithJittleRender takes its result as the extra options.
 */
#include "ArdourRenderModel.h"

#include "ArdourPaths.h"
#include "support/RendererRun.h"

namespace ardour_tests
{
int ArdourExportModel::rollIn() const
{
    if (worstLatency <= 0)
        return 0;
    // Rounds the worst latency up to whole buffers, then takes off the track's own latency. With
    // 1024-sample buffers, worstLatency 1500 and trackLatency 1500, two buffers give 2048 - 1500 =
    // 548.
    const int buffers = (worstLatency + bufferSize - 1) / bufferSize;
    return buffers * bufferSize - trackLatency;
}

juce::StringArray ArdourExportModel::rendererOptions() const
{
    juce::StringArray options{"--block", juce::String(bufferSize), "--host-tick", "1920"};
    // A VST3 keeps a fixed two-second preroll and gets the roll-in in samples. An LV2 has the
    // roll-in folded into the preroll in seconds, so 548 samples give "2.011416666667".
    if (format == PluginFormat::vst3)
        options.addArray(
            {"--preroll", "2", "--roll-in", juce::String(rollIn()), "--host-samples", "clamped"});
    else
        options.addArray({"--preroll", juce::String(2.0 + rollIn() / 48000.0, 12)});
    return options;
}

juce::AudioBuffer<float> renderWithJittleRender(const juce::AudioBuffer<float>& input,
                                                const std::vector<std::pair<juce::String, double>>& settings,
                                                double tempo, const juce::StringArray& options,
                                                juce::String& log)
{
    juce::StringArray arguments{"--bpm", juce::String(tempo, 6)};
    for (const auto& [id, value] : settings)
        arguments.addArray({"--set", id + "=" + juce::String(value, 9)});
    arguments.addArray(options);
    return testing_support::renderThrough(paths::renderer(), input, 48000.0, arguments, log);
}
} // namespace ardour_tests
