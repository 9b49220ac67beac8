#pragma once

// What the bundle tests share: a host play head, WAV files, the renderer, and playing a buffer
// through a loaded instance block by block as jittle-render's host model does.
#include "support/RendererRun.h"
#include "support/ToolProcess.h"
#include "support/WavFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace testing_support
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

// The first plug-in the format finds at the identifier (a bundle's path, an LV2 URI), as a host's scan
// describes it; null when there is none.
inline std::unique_ptr<juce::PluginDescription> describePlugin(juce::AudioPluginFormat& format,
                                                               const juce::String& identifier)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, identifier);
    if (found.isEmpty())
        return nullptr;
    return std::make_unique<juce::PluginDescription>(*found[0]);
}

// That plug-in instantiated as a host does, for the given rate and largest block.
inline std::unique_ptr<juce::AudioPluginInstance> loadPlugin(juce::AudioPluginFormat& format,
                                                             const juce::String& identifier,
                                                             double rate = 48000.0, int block = 512)
{
    auto description = describePlugin(format, identifier);
    if (description == nullptr)
        return nullptr;
    juce::String error;
    return format.createInstanceFromDescription(*description, rate, block, error);
}

// Two sines a fifth-ish apart, so left and right differ and every stage has something to change.
inline juce::AudioBuffer<float> testSignal(int length, double rate)
{
    return sines(length, rate, {110.0, 167.0}, 0.5f);
}

// jittle-render's output for the input and its arguments; empty when the renderer failed.
inline juce::AudioBuffer<float> renderOffline(const juce::AudioBuffer<float>& input, double rate,
                                              const juce::StringArray& arguments, juce::String& log)
{
    return renderThrough(juce::File(JITTLE_RENDER_PATH), input, rate, arguments, log);
}

// Plays the audio through the instance in consecutive blocks, each told its song position. prepare:
// the host prepares the instance first. JUCE's LV2 hosting makes a new instance of the plug-in in
// every prepareToPlay, carrying over only what the plug-in's state and ports held, so a value set on
// a host parameter before then and not yet handed to the plug-in is lost: hosts set values on a
// prepared instance, as the tests then do.
inline void playThrough(juce::AudioPluginInstance& instance, juce::AudioBuffer<float>& audio, double rate,
                        int block, HostPlayHead& head, bool prepare = true)
{
    instance.setPlayHead(&head);
    if (prepare)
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
} // namespace testing_support
