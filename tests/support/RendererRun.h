#pragma once

#include "support/ToolProcess.h"
#include "support/WavFiles.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace testing_support
{
// What the renderer program makes of the input at the rate with its arguments, as 32-bit float WAVs
// in and out; empty when it failed, with the command and what it printed in `log`.
inline juce::AudioBuffer<float> renderThrough(const juce::File& renderer,
                                              const juce::AudioBuffer<float>& input, double rate,
                                              const juce::StringArray& arguments, juce::String& log)
{
    juce::TemporaryFile inFile(".wav"), outFile(".wav");
    if (!writeWav(inFile.getFile(), input, rate))
    {
        log = "cannot write the renderer's input";
        return {};
    }
    juce::StringArray command{renderer.getFullPathName(), inFile.getFile().getFullPathName(),
                              outFile.getFile().getFullPathName(), "--quiet"};
    command.addArray(arguments);
    const auto run = runTool(command);
    log = command.joinIntoString(" ") + "\n" + run.output;
    return run.exitCode == 0 ? readWav(outFile.getFile()) : juce::AudioBuffer<float>{};
}
} // namespace testing_support
