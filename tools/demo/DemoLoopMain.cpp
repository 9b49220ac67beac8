#include "common/DemoLoop.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

// jittle-demo-loop OUTPUT.wav [BARS]: writes the synthesised demo loop at 48 kHz, 120 BPM.
int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3)
    {
        std::cerr << "usage: jittle-demo-loop OUTPUT.wav [BARS]" << std::endl;
        return 2;
    }
    const int bars = argc == 3 ? juce::String(argv[2]).getIntValue() : 4;
    if (bars < 1 || bars > 64)
    {
        std::cerr << "jittle-demo-loop: BARS must be 1 to 64" << std::endl;
        return 2;
    }
    const auto loop = makeDemoLoop(48000.0, 120.0, bars);
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(new juce::FileOutputStream(file), 48000.0, 2, 32, {}, 0));
    if (writer == nullptr || !writer->writeFromAudioSampleBuffer(loop, 0, loop.getNumSamples()))
    {
        std::cerr << "jittle-demo-loop: cannot write " << file.getFullPathName() << std::endl;
        return 1;
    }
    return 0;
}
