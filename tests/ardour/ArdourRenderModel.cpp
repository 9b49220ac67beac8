#include "ArdourRenderModel.h"

#include "ArdourPaths.h"
#include "support/ToolProcess.h"
#include "support/WavFiles.h"

namespace ardour_tests
{
int ArdourExportModel::rollIn() const
{
    if (worstLatency <= 0)
        return 0;
    const int buffers = (worstLatency + bufferSize - 1) / bufferSize;
    return buffers * bufferSize - trackLatency;
}

juce::StringArray ArdourExportModel::rendererOptions() const
{
    juce::StringArray options{"--block", juce::String(bufferSize), "--host-tick", "1920"};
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
    juce::TemporaryFile inFile(".wav"), outFile(".wav");
    if (!testing_support::writeWav(inFile.getFile(), input, 48000.0, 32))
    {
        log = "cannot write the renderer's input";
        return {};
    }
    juce::StringArray command{paths::renderer().getFullPathName(),
                              inFile.getFile().getFullPathName(),
                              outFile.getFile().getFullPathName(),
                              "--quiet",
                              "--bpm",
                              juce::String(tempo, 6)};
    for (const auto& [id, value] : settings)
        command.addArray({"--set", id + "=" + juce::String(value, 9)});
    command.addArray(options);
    const auto run = testing_support::runTool(command);
    log = command.joinIntoString(" ") + "\n" + run.output;
    return run.exitCode == 0 ? testing_support::readWav(outFile.getFile()) : juce::AudioBuffer<float>{};
}
} // namespace ardour_tests
