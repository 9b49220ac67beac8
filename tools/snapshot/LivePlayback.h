#pragma once

#include "processor/JittleAudioProcessor.h"
#include "render/OfflinePlayHead.h"
#include "ui/editor/JittleAudioProcessorEditor.h"

// The window as a user sees it while the host plays: the built-in drum loop runs through the
// processor one timer period at a time, and after each period the editor's timer ticks once, so the
// playhead, the mascot and the bolts react to what the engine is doing.
class LivePlayback
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr double bpm = 120.0;
    static constexpr int samplesPerTick = 1600; // 48 kHz / 30 Hz

    LivePlayback(JittleAudioProcessor& processor, JittleAudioProcessorEditor& editor);
    ~LivePlayback();

    // One timer period of audio, then one tick.
    void advance();
    // One timer period of audio alone: what the processor publishes for the next tick.
    void playOnePeriod();

private:
    JittleAudioProcessor& processor;
    JittleAudioProcessorEditor& editor;
    OfflinePlayHead playHead;
    juce::AudioBuffer<float> loop;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
    juce::int64 position = 0;
};
