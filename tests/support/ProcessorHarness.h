#pragma once

#include "processor/JittleAudioProcessor.h"
#include "render/OfflinePlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <memory>
#include <vector>

namespace testing_support
{

// The renderer's transport, which reports whatever the test sets; fields can be withheld.
using TestPlayHead = OfflinePlayHead;

// Sets a parameter to a real value in its own units, as a host's automation would.
inline void setParameter(JittleAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.apvts.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

// A stereo test signal: a sine at the given frequency and amplitude.
inline std::vector<float> sine(int length, double sampleRate, double frequency, float amplitude,
                               double phase = 0.0)
{
    std::vector<float> samples(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        samples[static_cast<size_t>(i)] =
            amplitude * static_cast<float>(std::sin(
                            2.0 * juce::MathConstants<double>::pi * frequency * i / sampleRate + phase));
    return samples;
}

// Runs left/right through the processor in host blocks of blockSize, advancing the play head's
// song position per block the way a DAW does; returns the processed channels.
struct RenderResult
{
    std::vector<float> left, right;
};

inline RenderResult renderThrough(JittleAudioProcessor& processor, const std::vector<float>& left,
                                  const std::vector<float>& right, int blockSize, TestPlayHead* playHead,
                                  double sampleRate, double ppqStart = 0.0, int firstSample = 0)
{
    RenderResult out{left, right};
    const int total = static_cast<int>(left.size());
    const bool stereo = !right.empty();
    juce::MidiBuffer midi;
    for (int start = 0; start < total; start += blockSize)
    {
        const int length = std::min(blockSize, total - start);
        if (playHead != nullptr)
            playHead->ppq = ppqStart + (firstSample + start) * playHead->bpm / (sampleRate * 60.0);
        float* channels[2] = {out.left.data() + start, stereo ? out.right.data() + start : nullptr};
        juce::AudioBuffer<float> block(channels, stereo ? 2 : 1, length);
        processor.processBlock(block, midi);
    }
    return out;
}

// A processor prepared for stereo at the given rate and maximum block, with a play head attached.
struct PreparedProcessor
{
    std::unique_ptr<JittleAudioProcessor> processor = std::make_unique<JittleAudioProcessor>();
    TestPlayHead playHead;

    PreparedProcessor(double sampleRate, int maxBlock, int channels = 2)
    {
        processor->setPlayHead(&playHead);
        processor->setPlayConfigDetails(channels, channels, sampleRate, maxBlock);
        processor->prepareToPlay(sampleRate, maxBlock);
    }

    JittleAudioProcessor& operator*() { return *processor; }
    JittleAudioProcessor* operator->() { return processor.get(); }
};

} // namespace testing_support
