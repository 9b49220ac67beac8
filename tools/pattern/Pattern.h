#pragma once

#include "engine/EngineParams.h"
#include "pattern/PatternWalk.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <vector>

// The host a render runs under: tempo, song position of the first sample, block size and rate.
struct HostTimeline
{
    double sampleRate = 48000.0;
    double bpm = 120.0;
    double ppqStart = 0.0;
    int block = 512;
    int64_t totalSamples = 0;

    static HostTimeline forBars(double sampleRate, double bpm, double ppqStart, int block, int bars);
    // The song position the host reports for a sample, as the renderer computes it.
    double ppqAt(int64_t sample) const
    {
        return ppqStart + static_cast<double>(sample) * bpm / (sampleRate * 60.0);
    }
    double secondsAt(int64_t sample) const { return static_cast<double>(sample) / sampleRate; }
    // The host's position of a sample in samples, as the renderer's play head and the processor form it.
    double samplePositionAt(int64_t sample) const { return ppqAt(sample) * 60.0 / bpm * sampleRate; }
    double quarterNotes() const { return ppqAt(totalSamples) - ppqStart; }
};

// A replay event from its first step to the step where the next decision replaced or ended it.
struct PatternEvent
{
    jittle::EventKind kind = jittle::EventKind::None;
    int64_t stepIndex = 0;
    int steps = 0;
    int64_t startSample = 0, endSample = 0;
    double first = 0.0, second = 0.0; // loop length, duration or period; depth (samples)
};

struct PatternStep
{
    jittle::WalkedStep walked;
    int64_t endSample = 0;
    int event = -1; // index of the event sounding in this step, or -1
};

// Everything one set of settings decides over the timeline.
struct Pattern
{
    jittle::EngineParams params;
    HostTimeline host;
    std::vector<PatternStep> steps;
    std::vector<PatternEvent> events;
    std::vector<jittle::WalkedSixteenth> sixteenths;

    bool gateClosed(const PatternStep& step) const { return step.walked.decision.gateOpen == 0.0f; }
};

// Walks the engine's own step decisions over the timeline in the host's blocks.
// input: what the render will hear (null: silence); it matters only where the song starts inside it.
Pattern makePattern(const jittle::EngineParams& params, const HostTimeline& host,
                    const juce::AudioBuffer<float>* input = nullptr);

juce::String eventName(jittle::EventKind kind);

// "bar.beat.sixteenth" of a song position, counting from 1.1.1 at 0; pre-roll bars are 0, -1, ...
juce::String musicalPosition(double ppq);
