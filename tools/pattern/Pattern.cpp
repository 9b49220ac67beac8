/*
 * Builds a Pattern by running the engine's step walk over the host timeline in the same block
 * sizes and song positions a render uses, then folds the walked steps into events that run from a
 * Start decision until an End or the next Start. Also turns event kinds and song positions into
 * the text the captions and sheets show.
 */
#include "pattern/Pattern.h"

#include <cmath>

HostTimeline HostTimeline::forBars(double sampleRate, double bpm, double ppqStart, int block, int bars)
{
    HostTimeline host{sampleRate, bpm, ppqStart, block, 0};
    // Four quarter notes per bar: 4 bars at 120 BPM and 48 kHz give 4*4*60*48000/120 = 384000
    // samples, rounded up when a tempo does not divide evenly.
    host.totalSamples = static_cast<int64_t>(std::ceil(bars * 4.0 * 60.0 * sampleRate / bpm));
    return host;
}

Pattern makePattern(const jittle::EngineParams& params, const HostTimeline& host,
                    const juce::AudioBuffer<float>* input)
{
    Pattern pattern{params, host, {}, {}, {}};
    // The walk hears what the render would: the input, silent past its end.
    juce::AudioBuffer<float> heard;
    if (input != nullptr)
    {
        // The copy is sized to the timeline, so input past its end is cut and a short input is
        // padded with silence.
        heard.setSize(input->getNumChannels(), static_cast<int>(host.totalSamples));
        heard.clear();
        for (int c = 0; c < input->getNumChannels(); ++c)
            heard.copyFrom(c, 0, *input, c, 0, std::min(heard.getNumSamples(), input->getNumSamples()));
    }
    jittle::PatternWalk walk(params, host.sampleRate);
    for (int64_t start = 0; start < host.totalSamples; start += host.block)
    {
        // The last block is shortened to what remains: a 1000-sample timeline in 512-sample blocks
        // walks 512, then 488.
        const auto length = static_cast<int>(std::min<int64_t>(host.block, host.totalSamples - start));
        const auto offset = static_cast<int>(start);
        const float* left = input != nullptr ? heard.getReadPointer(0, offset) : nullptr;
        const float* right =
            input != nullptr && heard.getNumChannels() > 1 ? heard.getReadPointer(1, offset) : nullptr;
        // Each block is given the song position and sample position of its first sample, as the
        // render's play head reports them.
        walk.advance(length, host.bpm, host.ppqAt(start), true, host.samplePositionAt(start), left, right);
    }

    const auto& walked = walk.getSteps();
    for (size_t i = 0; i < walked.size(); ++i)
    {
        PatternStep step;
        step.walked = walked[i];
        // A step lasts until the next walked step starts; the last one runs to the end of the
        // timeline.
        step.endSample = i + 1 < walked.size() ? walked[i + 1].firstSample : host.totalSamples;
        const auto& decision = walked[i].decision;
        if (decision.action == jittle::EventAction::Start)
        {
            pattern.events.push_back({decision.kind, walked[i].stepIndex, decision.steps,
                                      walked[i].firstSample, step.endSample, decision.first,
                                      decision.second});
        }
        // Every step whose action is not End joins the newest event and moves its end to this
        // step's end, so an event grows step by step until an End step or a new Start.
        if (decision.action != jittle::EventAction::End && !pattern.events.empty())
        {
            step.event = static_cast<int>(pattern.events.size()) - 1;
            pattern.events.back().endSample = step.endSample;
        }
        pattern.steps.push_back(step);
    }
    pattern.sixteenths = walk.getSixteenths();
    return pattern;
}

juce::String eventName(jittle::EventKind kind)
{
    switch (kind)
    {
    case jittle::EventKind::Repeat:
        return "REPEAT";
    case jittle::EventKind::Reverse:
        return "REVERSE";
    case jittle::EventKind::Stop:
        return "STOP";
    case jittle::EventKind::Scratch:
        return "SCRATCH";
    case jittle::EventKind::Half:
        return "HALF";
    case jittle::EventKind::None:
        break;
    }
    return "-";
}

juce::String musicalPosition(double ppq)
{
    // Rounded to a millionth of a beat first, so a step that starts a hair before a sixteenth
    // (a rounding of the song position) is shown on it.
    const double sixteenths = std::floor(std::round(ppq * 4.0e6) / 1.0e6);
    // For ppq 2.9999999, 11.9999996 sixteenths round to 12.0 and show as "1.4.1" instead of
    // "1.3.4".
    const auto s = static_cast<int64_t>(sixteenths);
    // Division rounded toward minus infinity puts negative positions in pre-roll bars: sixteenth
    // -1 and -16 are in bar 0, -17 in bar -1.
    const int64_t bar = (s >= 0 ? s / 16 : -((-s + 15) / 16)) + 1;
    // A remainder kept positive: sixteenth -1 gives 15, shown as beat 4, sixteenth 4.
    const int64_t inBar = ((s % 16) + 16) % 16;
    return juce::String(bar) + "." + juce::String(inBar / 4 + 1) + "." + juce::String(inBar % 4 + 1);
}
