#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace jittle
{
namespace
{

constexpr double rate = 48000.0;
constexpr double bpm = 120.0;

// Runs `stoppedSamples` of silence with the host stopped, then the signal with the host playing from
// ppq, in blocks of 512; returns what came back from the first playing sample on.
testing::StereoSignal playAfterStoppedSilence(const EngineParams& params, int stoppedSamples, double ppq,
                                              const testing::StereoSignal& signal)
{
    EffectEngine engine;
    engine.prepare(rate);
    engine.setParams(params);
    testing::StereoSignal silence{std::vector<float>(static_cast<size_t>(stoppedSamples)),
                                  std::vector<float>(static_cast<size_t>(stoppedSamples))};
    testing::render(engine, silence, 512, testing::Host{rate, bpm, 0.0, false});
    testing::StereoSignal out = signal;
    testing::render(engine, out, 512, testing::Host{rate, bpm, ppq, true});
    return out;
}

EngineParams withSketch(int mode)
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
    EngineParams all = withSketch(0);
    all.pump = 1.0f;
    all.filter = 0.8f;
    all.liquid = 0.7f;
    all.drive = 0.6f;
    all.pan = 0.9f;
    EngineParams pumpOnly;
    pumpOnly.pump = 1.0f;
    EngineParams filterOnly;
    filterOnly.filter = 1.0f;
    EngineParams half;
    half.half = 1.0f;
    half.rateIndex = 3;
    EngineParams replays;
    replays.repeat = replays.reverse = replays.stop = replays.scratch = 1.0f;
    replays.rateIndex = 3;
    EngineParams freeRate = all;
    freeRate.rateIndex = 6;
    freeRate.freeStepMs = 90.0f;
    freeRate.gate = 1.0f;

    struct Row
    {
        std::string name;
        EngineParams params;
    };
    const Row rows[] = {
        {"PUMP", pumpOnly},
        {"FILTER", filterOnly},
        {"PUMP, FILTER, LIQUID, DRIVE, pan, sketch TIME", all},
        {"sketch VOL", withSketch(1)},
        {"sketch FILTER", withSketch(2)},
        {"HALF", half},
        {"REPEAT, REVERSE, STOP and SCRATCH", replays},
        {"FREE rate with GATE", freeRate},
    };
    const testing::StereoSignal signal = testing::noiseSignal(12000, 0.5f);
    for (const Row& row : rows)
        for (const double ppq : {3.3, -1.7})
        {
            const testing::StereoSignal fresh = playAfterStoppedSilence(row.params, 0, ppq, signal);
            for (const int stopped : {1, 512, 7 * 512, 96000})
            {
                const testing::StereoSignal out = playAfterStoppedSilence(row.params, stopped, ppq, signal);
                EXPECT_EQ(out.left, fresh.left) << row.name << ", ppq " << ppq << ", stopped " << stopped;
                EXPECT_EQ(out.right, fresh.right) << row.name << ", ppq " << ppq << ", stopped " << stopped;
            }
        }
}

} // namespace
} // namespace jittle
