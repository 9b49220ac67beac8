#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace jittle
{
namespace
{

using testing_support::StereoSignal;

// While anything is active the engine runs its chain over stretches of samples, stage by stage. A block
// of one sample is a stretch of one, where every stage sees the sample straight after the one before it:
// the order the chain defines. Every other cut of the same input has to give exactly that output.

struct Phase
{
    EngineParams params;
    size_t length; // samples; the last phase runs to the end of the input
};

// Runs the input through a fresh engine, the phases' parameters switching at their sample, in blocks of
// the sizes given (cycled); right null renders mono.
StereoSignal renderInBlocks(const std::vector<Phase>& phases, const StereoSignal& input,
                            const std::vector<size_t>& blockSizes, bool mono, bool playing)
{
    using namespace testing_support::exact_timeline;
    EffectEngine engine;
    engine.prepare(rate);
    StereoSignal out = input;
    testing_support::Host host{rate, bpm, 3.0, playing};
    size_t done = 0, nextBlock = 0;
    for (size_t p = 0; p < phases.size(); ++p)
    {
        engine.setParams(phases[p].params);
        const size_t end =
            p + 1 == phases.size() ? input.size() : std::min(done + phases[p].length, input.size());
        while (done < end)
        {
            const size_t n = std::min(blockSizes[nextBlock++ % blockSizes.size()], end - done);
            engine.process(out.left.data() + done, mono ? nullptr : out.right.data() + done,
                           static_cast<int>(n), host.bpm, host.ppqAt(done), host.playing);
            done += n;
        }
    }
    return out;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

EngineParams tailEffects(SketchMode mode, float sketch)
{
    EngineParams p;
    p.rateIndex = 3;
    p.amounts[Effect::gate] = 0.5f;
    p.amounts[Effect::pump] = 0.3f;
    p.amounts[Effect::filter] = 0.5f;
    p.amounts[Effect::drive] = 0.4f;
    p.amounts[Effect::liquid] = 0.3f;
    p.amounts[Effect::pan] = 0.5f;
    p.sketchMode = mode;
    p.sketchAmount = sketch;
    for (int k = 0; k < numSketchSteps; ++k)
        p.sketchHeights[k] = k % 3 == 0 ? 1.0f : 0.3f;
    return p;
}

EngineParams everything()
{
    EngineParams p = tailEffects(SketchMode::time, 1.0f);
    for (float& amount : p.amounts.values)
        amount = 0.8f;
    return p;
}

// The replay events with the tail effects, HALF and the sketch off: past a stretch's first sample only
// the replays run, steady events by their kind.
EngineParams replaysOnly()
{
    EngineParams p = tailEffects(SketchMode::time, 0.0f);
    for (const Effect effect : {Effect::repeat, Effect::reverse, Effect::stop, Effect::scratch})
        p.amounts[effect] = 0.8f;
    return p;
}

// The sketch closing the filter on its own (FILTER at 0) and the other tail stages held off: their
// mixes stay at 0 through stretches whose amounts hold.
EngineParams sketchFilterOnly()
{
    EngineParams p = tailEffects(SketchMode::filter, 0.7f);
    p.amounts[Effect::filter] = p.amounts[Effect::drive] = p.amounts[Effect::pan] = 0.0f;
    return p;
}

// REPEAT as the only replay event, at full amount so that it fires often.
EngineParams repeatOnly()
{
    EngineParams p = tailEffects(SketchMode::time, 0.0f);
    p.amounts[Effect::repeat] = 1.0f;
    return p;
}

// HALF at the given amount over the tail effects, the sketch delay off: past a stretch's first sample
// HALF runs steadily once its amount has settled and no re-anchoring crossfade is left.
EngineParams halfWith(EngineParams p, float halfAmount)
{
    p.sketchAmount = 0.0f;
    p.amounts[Effect::half] = halfAmount;
    return p;
}

TEST(EngineStretches, EveryCutOfTheBlockGivesTheSampleBySampleOutput)
{
    struct Row
    {
        const char* name;
        std::vector<Phase> phases;
        bool mono;
        bool playing;
    };
    const EngineParams off;
    EngineParams lessLiquid = tailEffects(SketchMode::volume, 0.6f);
    lessLiquid.amounts[Effect::liquid] = 0.9f;
    lessLiquid.amounts[Effect::drive] = 0.0f; // ramps out while the other amounts still move
    const Row rows[] = {
        // From rest: the amounts rise over many stretches, then hold from a stretch inside a block on.
        {"tail effects, sketch VOL, from rest",
         {{off, 5000}, {tailEffects(SketchMode::volume, 0.6f), 0}},
         false,
         true},
        {"tail effects, mono", {{off, 3001}, {tailEffects(SketchMode::volume, 0.6f), 0}}, true, true},
        // Everything on, then off: the fades run out sample by sample and the engine goes idle.
        {"everything, then off", {{everything(), 20011}, {off, 0}}, false, true},
        {"everything, stopped", {{everything(), 0}}, false, false},
        // HALF and the sketch delay ramp out, then the replays run alone.
        {"everything, then the replays alone", {{everything(), 7000}, {replaysOnly(), 0}}, false, true},
        {"replays alone, mono", {{replaysOnly(), 0}}, true, true},
        {"amounts change mid-run",
         {{tailEffects(SketchMode::volume, 0.6f), 9000}, {lessLiquid, 0}},
         false,
         true},
        {"sketch FILTER alone", {{sketchFilterOnly(), 0}}, false, true},
        // HALF settles, re-anchors at the eighth step (its crossfade starts inside a stretch), ramps
        // down to a lower amount and out, the replays sounding alongside from the second phase on.
        {"HALF steady, re-anchored, ramping down and out",
         {{halfWith(tailEffects(SketchMode::volume, 0.0f), 0.7f), 17000},
          {halfWith(replaysOnly(), 0.3f), 6000},
          {replaysOnly(), 0}},
         false,
         true},
        {"HALF with the replays, mono", {{halfWith(replaysOnly(), 0.6f), 0}}, true, true},
        {"HALF with REPEAT", {{halfWith(repeatOnly(), 0.6f), 0}}, false, true},
    };
    const auto input = testing_support::noiseSignal(30000, 0.6f, 11);
    // One sample at a time is the chain's own order. 32 and 64 put stretch edges on the step edges (a
    // step is 2048 samples); 31 and 33 put them everywhere else; the mixed run cuts stretches short.
    const std::vector<std::vector<size_t>> cuts = {{31}, {32}, {33}, {64}, {4096}, {1, 32, 7, 33, 100, 2}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const StereoSignal reference = renderInBlocks(row.phases, input, {1}, row.mono, row.playing);
        EXPECT_FALSE(sameBits(reference.left, input.left)); // not vacuous
        for (const auto& blockSizes : cuts)
        {
            SCOPED_TRACE(blockSizes.front());
            const StereoSignal cut = renderInBlocks(row.phases, input, blockSizes, row.mono, row.playing);
            EXPECT_TRUE(sameBits(cut.left, reference.left));
            if (!row.mono)
            {
                EXPECT_TRUE(sameBits(cut.right, reference.right));
            }
        }
    }
}

} // namespace
} // namespace jittle
