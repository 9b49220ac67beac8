// The factory presets' values through the whole engine: finite, bounded output at the common rates,
// and the busiest of them independent of the host's block size.
#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace jittle
{
namespace
{

using testing_support::Host;

// The engine's share of a factory preset. Every preset's sketch mode is TIME and its free step length
// 125 ms; MIX and OUT stay at their defaults and belong to the processor, not the engine.
struct FactoryValues
{
    const char* name;
    int32_t rateIndex, seed;
    EffectAmounts amounts; // by Effect: HALF .. PAN
    float sketch;
    int bar; // 1: the heights are sketchyBar ("Sketchy" is the only preset that draws), 0: all 0
};

constexpr float sketchyBar[16] = {0, 0, 0, 0.5f, 0, 0, 0.25f, 0.5f, 0, 0, 0.5f, 0.75f, 0, 0.25f, 0.5f, 1.0f};

// Mirrors the factory preset table of the preset library: the resolved values, defaults included.
// clang-format off
constexpr FactoryValues factoryTable[] = {
    // name         rate seed  half  rep    rev   stop  scr   gate   pump  filt   drive liq   pan   skch  bar
    {"Init",         1,   42,   0,    0,     0,    0,    0,    0,     0,    0,     0,    0,    0,    0,    0},
    {"Half Time",    1,   42,   1.0f, 0,     0,    0,    0,    0,     0,    0,     0,    0,    0,    0,    0},
    {"Fill Machine", 2,   42,   0,    0.75f, 0,    0,    0,    0,     0,    0,     0,    0,    0,    0,    0},
    {"Rewind",       0,   42,   0,    0,     0.7f, 0,    0,    0,     0,    0,     0,    0,    0,    0,    0},
    {"Tape Stop",    0,   42,   0,    0,     0,    0.6f, 0,    0,     0,    0,     0,    0,    0,    0,    0},
    {"DJ Hands",     1,   42,   0,    0.3f,  0,    0,    0.7f, 0,     0,    0,     0,    0,    0,    0,    0},
    {"Trance Gate",  2,   42,   0,    0,     0,    0,    0,    1.0f,  0,    0,     0,    0,    0,    0,    0},
    {"Sidechain",    1,   42,   0,    0,     0,    0,    0,    0,     0.8f, 0,     0,    0,    0,    0,    0},
    {"Filter Dive",  0,   42,   0,    0,     0,    0,    0,    0,     0,    0.85f, 0,    0,    0,    0,    0},
    {"Fried",        1,   42,   0,    0,     0,    0,    0,    0,     0,    0.3f,  0.7f, 0,    0,    0,    0},
    {"Jet Wash",     1,   42,   0,    0,     0,    0,    0,    0,     0,    0,     0,    0.8f, 0.4f, 0,    0},
    {"Drum Breaker", 2,   174,  0,    0.6f,  0.3f, 0.2f, 0,    0.35f, 0,    0,     0,    0,    0,    0,    0},
    {"Sketchy",      1,   42,   0,    0,     0,    0,    0,    0,     0,    0,     0,    0,    0,    1.0f, 1},
    {"Stand Back",   2,   1337, 0,    0.7f,  0.4f, 0.3f, 0.4f, 0.5f,  0.3f, 0.5f,  0.4f, 0.3f, 0.5f, 0,    0},
};
// clang-format on

EngineParams toParams(const FactoryValues& v)
{
    EngineParams p; // defaults: free step 125 ms, sketch mode TIME, heights 0
    p.rateIndex = v.rateIndex;
    p.seed = v.seed;
    p.amounts = v.amounts;
    p.sketchAmount = v.sketch;
    if (v.bar != 0)
        std::copy(std::begin(sketchyBar), std::end(sketchyBar), p.sketchHeights);
    return p;
}

EngineParams factoryParams(const std::string& name)
{
    for (const FactoryValues& v : factoryTable)
        if (name == v.name)
            return toParams(v);
    ADD_FAILURE() << "no factory preset " << name;
    return {};
}

// Full scale on both sides: a square wave (the hardest edges for the resonant filter and the drive)
// on the left, white noise on the right.
testing_support::StereoSignal loudSignal(size_t length, double sampleRate)
{
    auto signal = testing_support::noiseSignal(length, 1.0f, 3);
    const double period = sampleRate / 110.0;
    for (size_t n = 0; n < length; ++n)
        signal.left[n] = std::fmod(static_cast<double>(n), period) < period / 2.0 ? 1.0f : -1.0f;
    return signal;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Index of the first sample that is NaN, infinite, denormal or at least `bound` in magnitude; -1 if none.
int64_t firstBadSample(const std::vector<float>& samples, float bound)
{
    for (size_t n = 0; n < samples.size(); ++n)
    {
        const int kind = std::fpclassify(samples[n]);
        if ((kind != FP_NORMAL && kind != FP_ZERO) || !(std::fabs(samples[n]) < bound))
            return static_cast<int64_t>(n);
    }
    return -1;
}

TEST(EnginePresetSweep, FactoryPresetsGiveFiniteBoundedOutputAtCommonRates)
{
    // The engine has no clipper of its own (the processor soft-clips after it), so the bound is only a
    // sanity limit: the loudest stage, LIQUID's feedback, stays well inside it.
    constexpr float bound = 8.0f;
    static_assert(std::size(factoryTable) == 14);
    for (const double sampleRate : {44100.0, 48000.0, 96000.0})
    {
        // A second of the signal with every knob at 0 first, so that the events reading back into the
        // past find it there rather than the silence before the first sample (fed silence, the filter and
        // LIQUID states decay into denormals, which only the processor's flush-to-zero keeps out). Then
        // 174 BPM from half a beat before the song start: a second covers the pre-roll and 11 "1/16" steps.
        const auto warmUp = static_cast<size_t>(sampleRate), rendered = static_cast<size_t>(sampleRate);
        const auto input = loudSignal(warmUp + rendered, sampleRate);
        for (const FactoryValues& preset : factoryTable)
        {
            SCOPED_TRACE(::testing::Message() << preset.name << " at " << sampleRate << " Hz");
            testing_support::Session s(sampleRate, EngineParams{}, input);
            s.host.bpm = 174.0;
            s.run(warmUp);
            s.setParams(toParams(preset));
            s.locate(-0.5, true);
            while (s.done < input.size())
            {
                s.run(std::min<size_t>(512, input.size() - s.done)); // the session cannot run past its input
                const float level = s.engine.getLevel();
                ASSERT_TRUE(level >= 0.0f && level <= 1.0f) << level << " at " << s.done;
            }
            EXPECT_EQ(firstBadSample(s.output.left, bound), -1);
            EXPECT_EQ(firstBadSample(s.output.right, bound), -1);

            // Init leaves the signal alone; every other preset changes it.
            const bool unchanged =
                sameBits(s.output.left, input.left) && sameBits(s.output.right, input.right);
            EXPECT_EQ(unchanged, std::string(preset.name) == "Init");
        }
    }
}

TEST(EnginePresetSweep, StandBackDoesNotDependOnTheBlockSize)
{
    const EngineParams standBack = factoryParams("Stand Back");
    const auto input = testing_support::noiseSignal(70000, 0.5f, 21);
    for (const bool playing : {false, true})
    {
        SCOPED_TRACE(playing ? "host playing" : "host stopped");
        const Host host{testing_support::exact_timeline::rate, testing_support::exact_timeline::bpm, 6.5,
                        playing};
        std::vector<testing_support::StereoSignal> renders;
        for (const size_t blockSize : {4096u, 512u, 64u, 1u})
        {
            EffectEngine engine;
            engine.prepare(host.sampleRate);
            engine.setParams(standBack);
            auto signal = input;
            testing_support::render(engine, signal, blockSize, host);
            renders.push_back(std::move(signal));
        }
        for (size_t i = 1; i < renders.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_TRUE(sameBits(renders[i].left, renders[0].left));
            EXPECT_TRUE(sameBits(renders[i].right, renders[0].right));
        }
        EXPECT_FALSE(sameBits(renders[0].left, input.left)); // Stand Back did act
    }
}

} // namespace
} // namespace jittle
