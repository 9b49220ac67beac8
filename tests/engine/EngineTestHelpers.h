#pragma once

#include "engine/EffectEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace testing_support
{

// 234.375 BPM at 32 kHz is 2^-13 quarter notes per sample: a sixteenth (and a "1/16" step) is exactly
// 2048 samples, a beat 8192, and every host position is exact in binary, so boundaries fall on known
// samples whatever the block size.
namespace exact_timeline
{
constexpr double rate = 32000.0;
constexpr double bpm = 234.375;
constexpr int sixteenth = 2048;
constexpr int beat = 4 * sixteenth;
} // namespace exact_timeline

struct StereoSignal
{
    std::vector<float> left, right;
    size_t size() const { return left.size(); }
};

// left[n] = n, right[n] = -n: a read-back sample names its own position (exact up to 2^24).
inline StereoSignal rampSignal(size_t length)
{
    StereoSignal s{std::vector<float>(length), std::vector<float>(length)};
    for (size_t n = 0; n < length; ++n)
    {
        s.left[n] = static_cast<float>(n);
        s.right[n] = -static_cast<float>(n);
    }
    return s;
}

inline StereoSignal sineSignal(size_t length, double frequency, double sampleRate, float amplitude)
{
    StereoSignal s{std::vector<float>(length), std::vector<float>(length)};
    for (size_t n = 0; n < length; ++n)
    {
        const double phase = 2.0 * 3.14159265358979323846 * frequency * static_cast<double>(n) / sampleRate;
        s.left[n] = amplitude * static_cast<float>(std::sin(phase));
        s.right[n] = amplitude * static_cast<float>(std::cos(phase));
    }
    return s;
}

// Deterministic white noise in -range..range.
inline StereoSignal noiseSignal(size_t length, float range, uint32_t seed = 1)
{
    StereoSignal s{std::vector<float>(length), std::vector<float>(length)};
    auto next = [&seed, range]
    {
        seed = seed * 1664525u + 1013904223u;
        return (static_cast<float>(seed >> 8) * 5.9604645e-8f * 2.0f - 1.0f) * range;
    };
    for (size_t n = 0; n < length; ++n)
    {
        s.left[n] = next();
        s.right[n] = next();
    }
    return s;
}

// The amount of a step event's knob in a StepRequest.
inline float& amountOf(jittle::StepRequest& request, jittle::EventKind kind)
{
    switch (kind)
    {
    case jittle::EventKind::Reverse:
        return request.reverse;
    case jittle::EventKind::Stop:
        return request.stop;
    case jittle::EventKind::Scratch:
        return request.scratch;
    default:
        return request.repeat;
    }
}

// The engine's amount knobs by number: the eleven effects in their order, then the sketch.
inline constexpr int sketchKnob = jittle::numEffects;
inline constexpr int effectKnob(jittle::Effect effect)
{
    return static_cast<int>(effect);
}
inline float& knobOf(jittle::EngineParams& params, int knob)
{
    return knob == sketchKnob ? params.sketchAmount : params.amounts.values[knob];
}

// The same knob as amountOf's in the parameter snapshot.
inline float& amountOf(jittle::EngineParams& params, jittle::EventKind kind)
{
    switch (kind)
    {
    case jittle::EventKind::Reverse:
        return params.amounts[jittle::Effect::reverse];
    case jittle::EventKind::Stop:
        return params.amounts[jittle::Effect::stop];
    case jittle::EventKind::Scratch:
        return params.amounts[jittle::Effect::scratch];
    default:
        return params.amounts[jittle::Effect::repeat];
    }
}

// The host as the processor presents it: a tempo, a start position and the playing flag; each
// block's position is the start plus its offset at the (unclamped) host tempo.
struct Host
{
    double sampleRate = 48000.0;
    double bpm = 120.0;
    double ppqStart = 0.0;
    bool playing = false;

    double ppqAt(size_t sample) const
    {
        return ppqStart + static_cast<double>(sample) * bpm / (sampleRate * 60.0);
    }
};

// Runs the signal through the engine in place, in blocks of blockSize, starting at sample offset
// `first` of the host's timeline.
inline void render(jittle::EffectEngine& engine, StereoSignal& signal, size_t blockSize, const Host& host,
                   size_t first = 0)
{
    for (size_t offset = 0; offset < signal.size(); offset += blockSize)
    {
        const size_t count = std::min(blockSize, signal.size() - offset);
        engine.process(signal.left.data() + offset, signal.right.data() + offset, static_cast<int>(count),
                       host.bpm, host.ppqAt(first + offset), host.playing);
    }
}

// An engine fed from a prepared input by a host that can be moved: renders on demand and keeps
// everything it has put out.
class Session
{
public:
    Session(double sampleRate, const jittle::EngineParams& params, StereoSignal signal)
        : input(std::move(signal))
    {
        host.sampleRate = sampleRate;
        engine.prepare(sampleRate);
        engine.setParams(params);
        output.left.reserve(input.size());
        output.right.reserve(input.size());
    }

    // Renders the next count samples in blocks of at most blockSize.
    void run(size_t count, size_t blockSize = 512)
    {
        for (size_t end = done + count; done < end;)
        {
            const size_t n = std::min({blockSize, end - done, input.size() - done});
            output.left.insert(output.left.end(), input.left.begin() + done, input.left.begin() + done + n);
            output.right.insert(output.right.end(), input.right.begin() + done,
                                input.right.begin() + done + n);
            engine.process(output.left.data() + done, output.right.data() + done, static_cast<int>(n),
                           host.bpm, host.ppqAt(done - hostOrigin), host.playing);
            done += n;
        }
    }

    // The host jumps to ppq (and starts or stops) at the next sample.
    void locate(double ppq, bool playing)
    {
        host.ppqStart = ppq;
        host.playing = playing;
        hostOrigin = done;
    }

    void setParams(const jittle::EngineParams& params) { engine.setParams(params); }

    jittle::EffectEngine engine;
    Host host;
    StereoSignal input, output;
    size_t done = 0;

private:
    size_t hostOrigin = 0;
};

inline float largestStep(const std::vector<float>& samples, size_t from = 1)
{
    float largest = 0.0f;
    for (size_t n = std::max<size_t>(from, 1); n < samples.size(); ++n)
        largest = std::max(largest, std::fabs(samples[n] - samples[n - 1]));
    return largest;
}

} // namespace testing_support
