#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace jittle
{
namespace
{

constexpr double rate = 48000.0;
constexpr double bpm = 120.0;

// Runs `stoppedSamples` of silence with the host stopped, then the signal with the host playing from
// ppq, in blocks of 512; returns what came back from the first playing sample on.
testing_support::StereoSignal playAfterStoppedSilence(const EngineParams& params, int stoppedSamples,
                                                      double ppq, const testing_support::StereoSignal& signal)
{
    EffectEngine engine;
    engine.prepare(rate);
    engine.setParams(params);
    testing_support::StereoSignal silence{std::vector<float>(static_cast<size_t>(stoppedSamples)),
                                          std::vector<float>(static_cast<size_t>(stoppedSamples))};
    testing_support::render(engine, silence, 512, testing_support::Host{rate, bpm, 0.0, false});
    testing_support::StereoSignal out = signal;
    testing_support::render(engine, out, 512, testing_support::Host{rate, bpm, ppq, true});
    return out;
}

EngineParams withSketch(SketchMode mode)
{
    EngineParams p;
    p.rateIndex = 2;
    p.sketchAmount = 1.0f;
    p.sketchMode = mode;
    for (int k = 0; k < 16; ++k)
        p.sketchHeights[k] = (k % 3) * 0.5f;
    return p;
}

TEST(EngineTransportStart, OutputFromTheFirstPlayingSampleDoesNotDependOnTheTimeSpentStopped)
{
    // The free clock moves PUMP's gain, the filter's cutoff, the sweeps and HALF's anchor while the host
    // is stopped; the knob smoothing and the stage ramps run too.
    EngineParams all = withSketch(SketchMode::time);
    all.amounts[Effect::pump] = 1.0f;
    all.amounts[Effect::filter] = 0.8f;
    all.amounts[Effect::liquid] = 0.7f;
    all.amounts[Effect::drive] = 0.6f;
    all.amounts[Effect::pan] = 0.9f;
    EngineParams pumpOnly;
    pumpOnly.amounts[Effect::pump] = 1.0f;
    EngineParams filterOnly;
    filterOnly.amounts[Effect::filter] = 1.0f;
    EngineParams half;
    half.amounts[Effect::half] = 1.0f;
    half.rateIndex = 3;
    EngineParams replays;
    replays.amounts[Effect::repeat] = replays.amounts[Effect::reverse] = replays.amounts[Effect::stop] =
        replays.amounts[Effect::scratch] = 1.0f;
    replays.rateIndex = 3;
    EngineParams freeRate = all;
    freeRate.rateIndex = 6;
    freeRate.freeStepMs = 90.0f;
    freeRate.amounts[Effect::gate] = 1.0f;

    struct Row
    {
        std::string name;
        EngineParams params;
    };
    const Row rows[] = {
        {"PUMP", pumpOnly},
        {"FILTER", filterOnly},
        {"PUMP, FILTER, LIQUID, DRIVE, pan, sketch TIME", all},
        {"sketch VOL", withSketch(SketchMode::volume)},
        {"sketch FILTER", withSketch(SketchMode::filter)},
        {"HALF", half},
        {"REPEAT, REVERSE, STOP and SCRATCH", replays},
        {"FREE rate with GATE", freeRate},
    };
    const testing_support::StereoSignal signal = testing_support::noiseSignal(12000, 0.5f);
    for (const Row& row : rows)
        for (const double ppq : {3.3, -1.7})
        {
            const testing_support::StereoSignal fresh = playAfterStoppedSilence(row.params, 0, ppq, signal);
            for (const int stopped : {1, 512, 7 * 512, 96000})
            {
                const testing_support::StereoSignal out =
                    playAfterStoppedSilence(row.params, stopped, ppq, signal);
                EXPECT_EQ(out.left, fresh.left) << row.name << ", ppq " << ppq << ", stopped " << stopped;
                EXPECT_EQ(out.right, fresh.right) << row.name << ", ppq " << ppq << ", stopped " << stopped;
            }
        }
}

TEST(EngineTransportStart, KnobAmountsRampUpFromZeroAsInAStartStraightAfterReset)
{
    // Two seconds stopped settle the amounts on their targets; the start still ramps them up from 0
    // with the knob smoothing, sample for sample as a start with no stopped time at all.
    EngineParams p;
    p.amounts[Effect::filter] = 0.8f;
    p.amounts[Effect::drive] = 0.6f;
    p.amounts[Effect::pump] = 0.4f;
    p.amounts[Effect::gate] = 1.0f;
    p.seed = 42;
    const testing_support::StereoSignal signal = testing_support::noiseSignal(24000, 0.5f);
    const double ppq = 3.3;

    EffectEngine fresh, stopped;
    testing_support::StereoSignal freshOut = signal, stoppedOut = signal;
    for (EffectEngine* engine : {&fresh, &stopped})
    {
        engine->prepare(rate);
        engine->setParams(p);
    }
    testing_support::StereoSignal silence{std::vector<float>(96000), std::vector<float>(96000)};
    testing_support::render(stopped, silence, 512, testing_support::Host{rate, bpm, 0.0, false});

    // Sample for sample as the fresh start, whose amounts ramp up from 0 (the knob smoothing's own
    // tests hold it to 20 ms), from the first playing sample on.
    for (auto [engine, out] : {std::pair{&fresh, &freshOut}, std::pair{&stopped, &stoppedOut}})
    {
        // The first playing sample, then the rest in blocks.
        engine->process(out->left.data(), out->right.data(), 1, bpm, ppq, true);
        testing_support::StereoSignal rest{std::vector<float>(out->left.begin() + 1, out->left.end()),
                                           std::vector<float>(out->right.begin() + 1, out->right.end())};
        testing_support::render(*engine, rest, 512, testing_support::Host{rate, bpm, ppq, true}, 1);
        std::copy(rest.left.begin(), rest.left.end(), out->left.begin() + 1);
        std::copy(rest.right.begin(), rest.right.end(), out->right.begin() + 1);
    }
    EXPECT_EQ(stoppedOut.left, freshOut.left);
    EXPECT_EQ(stoppedOut.right, freshOut.right);
    EXPECT_NE(freshOut.left, signal.left);
}

TEST(EngineTransportStart, ReplaysSoundTheSameHoweverLongTheEngineRanBefore)
{
    // At 44.1 kHz and 97.3 BPM no step or sixteenth is a whole number of samples, so REPEAT's loop,
    // STOP's slowing, SCRATCH's swing, HALF and the sketch's delay all read between samples. Idle for
    // about 50 minutes first (every amount at 0, so the blocks only record), then set and played: from
    // the first playing sample, sample for sample as an engine that never ran before.
    constexpr double slowRate = 44100.0;
    constexpr double oddTempo = 97.3;
    EngineParams p = withSketch(SketchMode::time);
    p.rateIndex = 3;
    p.sketchAmount = 0.7f;
    for (const Effect effect : {Effect::half, Effect::repeat, Effect::stop, Effect::scratch})
        p.amounts[effect] = 0.9f;
    const testing_support::StereoSignal signal = testing_support::noiseSignal(3 * 44100, 0.5f);
    const testing_support::Host playing{slowRate, oddTempo, 5.0, true};

    EffectEngine fresh, longRun;
    for (EffectEngine* engine : {&fresh, &longRun})
        engine->prepare(slowRate);
    testing_support::StereoSignal silence{std::vector<float>(1 << 20), std::vector<float>(1 << 20)};
    for (int lap = 0; lap < 128; ++lap)
        testing_support::render(longRun, silence, 1 << 16,
                                testing_support::Host{slowRate, oddTempo, 0.0, false});

    testing_support::StereoSignal freshOut = signal, longRunOut = signal;
    for (auto [engine, out] : {std::pair{&fresh, &freshOut}, std::pair{&longRun, &longRunOut}})
    {
        engine->setParams(p);
        testing_support::render(*engine, *out, 512, playing);
    }
    EXPECT_EQ(longRunOut.left, freshOut.left);
    EXPECT_EQ(longRunOut.right, freshOut.right);
    EXPECT_NE(freshOut.left, signal.left);
}

} // namespace
} // namespace jittle
