#pragma once

// What the bundle tests share: a host play head, WAV files, the renderer, and playing a buffer
// through a loaded instance block by block as jittle-render's host model does.
#include "support/ToolProcess.h"
#include "support/WavFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace host_testing
{
class HostPlayHead : public juce::AudioPlayHead
{
public:
    double bpm = 120.0, ppq = 0.0, ppqStart = 0.0;
    bool playing = true;
    juce::int64 timeInSamples = 0;
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm(bpm);
        info.setPpqPosition(ppq);
        info.setIsPlaying(playing);
        info.setTimeInSamples(timeInSamples);
        return info;
    }
};

// Two sines a fifth-ish apart, so left and right differ and every stage has something to change.
inline juce::AudioBuffer<float> testSignal(int length, double rate)
{
    juce::AudioBuffer<float> input(2, length);
    for (int i = 0; i < length; ++i)
    {
        input.setSample(0, i,
                        0.5f * float(std::sin(2.0 * juce::MathConstants<double>::pi * 110.0 * i / rate)));
        input.setSample(1, i,
                        0.5f * float(std::sin(2.0 * juce::MathConstants<double>::pi * 167.0 * i / rate)));
    }
    return input;
}

inline bool writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio, double rate)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
        new juce::FileOutputStream(file), rate, unsigned(audio.getNumChannels()), 32, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
}

// jittle-render's output for the input and its arguments; empty when the renderer failed.
inline juce::AudioBuffer<float> renderOffline(const juce::AudioBuffer<float>& input, double rate,
                                              const juce::StringArray& arguments, juce::String& log)
{
    juce::TemporaryFile inFile(".wav"), outFile(".wav");
    if (!writeWav(inFile.getFile(), input, rate))
        return {};
    juce::StringArray command{JITTLE_RENDER_PATH, inFile.getFile().getFullPathName(),
                              outFile.getFile().getFullPathName(), "--quiet"};
    command.addArray(arguments);
    const auto run = testing_support::runTool(command);
    log = run.output;
    return run.exitCode == 0 ? testing_support::readWav(outFile.getFile()) : juce::AudioBuffer<float>{};
}

// Plays the audio through the instance in consecutive blocks, each told its song position.
inline void playThrough(juce::AudioPluginInstance& instance, juce::AudioBuffer<float>& audio, double rate,
                        int block, HostPlayHead& head)
{
    instance.setPlayHead(&head);
    instance.prepareToPlay(rate, block);
    juce::MidiBuffer midi;
    const int length = audio.getNumSamples();
    for (int start = 0; start < length; start += block)
    {
        juce::AudioBuffer<float> view(audio.getArrayOfWritePointers(), audio.getNumChannels(), start,
                                      std::min(block, length - start));
        head.ppq = head.ppqStart + start * head.bpm / (rate * 60.0);
        head.timeInSamples = start;
        instance.processBlock(view, midi);
    }
    instance.releaseResources();
    instance.setPlayHead(nullptr);
}

inline int countDifferingSamples(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return -1;
    int differing = 0;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            differing += a.getSample(c, i) != b.getSample(c, i) ? 1 : 0;
    return differing;
}

inline juce::AudioProcessorParameter* findParameter(juce::AudioPluginInstance& instance,
                                                    const juce::String& name)
{
    for (auto* p : instance.getParameters())
        if (p->getName(100) == name)
            return p;
    return nullptr;
}
} // namespace host_testing
