#include "EngineTestHelpers.h"
#include "engine/StepPattern.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

using namespace jittle;
using namespace testing_support;

namespace
{
// Renders in blocks of blockSize with the host stopped; the effects switch on at switchAt (rounded
// up to a block start), after an idle stretch that the engine skips a block at a time.
std::vector<float> renderIdleThenActive(int blockSize, int rateIndex, int switchAt, const StereoSignal& input)
{
    EffectEngine engine;
    engine.prepare(48000.0);
    EngineParams params;
    params.rateIndex = rateIndex;
    params.freeStepMs = 37.3f;
    engine.setParams(params);
    StereoSignal out = input;
    const int total = static_cast<int>(input.size());
    for (int start = 0; start < total; start += blockSize)
    {
        if (start >= switchAt)
        {
            params.amounts[Effect::repeat] = 1.0f;
            params.amounts[Effect::gate] = 1.0f;
            params.sketchAmount = 1.0f;
            params.sketchMode = SketchMode::volume;
            for (int k = 0; k < 16; ++k)
                params.sketchHeights[k] = (k % 3 == 1) ? 1.0f : 0.0f;
            engine.setParams(params);
        }
        const int length = std::min(blockSize, total - start);
        engine.process(out.left.data() + start, out.right.data() + start, length, 133.0, 0.0, false);
    }
    return out.left;
}
} // namespace

// Skipping an idle block at once must leave the clock, the gate and the sketch exactly where a
// sample-by-sample run leaves them, so what follows sounds the same.
TEST(EngineIdleBlock, IdleStretchesLeaveTheEngineAsSampleBySampleProcessingWould)
{
    const auto input = noiseSignal(120000, 0.5f, 7);
    for (int rateIndex : {2, 5, 6})
    {
        const auto reference = renderIdleThenActive(1, rateIndex, 65536, input);
        for (int block : {4096, 1000, 333})
        {
            const int switchAt = (65536 + block - 1) / block * block;
            const auto referenceAtSwitch = renderIdleThenActive(1, rateIndex, switchAt, input);
            EXPECT_EQ(renderIdleThenActive(block, rateIndex, switchAt, input), referenceAtSwitch)
                << "rate " << rateIndex << " block " << block;
        }
        EXPECT_NE(reference, input.left);
    }
}

// Sketch heights of 0.05 k for sixteenth k, which wake nothing.
void drawHeights(EngineParams& params)
{
    for (int k = 0; k < 16; ++k)
        params.sketchHeights[k] = 0.05f * static_cast<float>(k);
}

// GATE closes step 1 (seed 42, "1/2" at 120 BPM: 48000 samples a step) and goes off in it: while
// the rest of the step passes the amounts glide to 0 and the engine goes idle, so the steps after it
// are decided in idle blocks. At sample 200000, in step 4 and sixteenth 33, `wake` comes up; the mono
// output from there is returned. With `stayAwake` PAN is up throughout: it keeps the engine off the
// idle shortcut, sample by sample, yet leaves a mono signal alone (there is nowhere to pan it).
constexpr int wakeAt = 200000;
constexpr int rendered = wakeAt + 8000;

std::vector<float> renderGateThenIdle(EngineParams wake, bool stayAwake, int& sketchStepAtWake)
{
    EffectEngine engine;
    engine.prepare(48000.0);
    EngineParams params;
    params.rateIndex = 4;
    params.amounts[Effect::gate] = 1.0f;
    drawHeights(params);
    const float pan = stayAwake ? 1.0f : 0.0f;
    params.amounts[Effect::pan] = wake.amounts[Effect::pan] = pan;
    engine.setParams(params);
    std::vector<float> out = noiseSignal(rendered, 0.5f, 3).left;
    for (int start = 0; start < rendered; start += 4000)
    {
        if (start == 52000)
        {
            params.amounts[Effect::gate] = 0.0f;
            engine.setParams(params);
        }
        if (start == wakeAt)
        {
            sketchStepAtWake = engine.getSketchStep();
            engine.setParams(wake);
        }
        engine.process(out.data() + start, nullptr, 4000, 120.0, start / 24000.0, true);
    }
    return std::vector<float>(out.begin() + wakeAt, out.end());
}

TEST(EngineIdleBlock, GateReopensAndSketchHeightFollowsOverIdleBlocks)
{
    EngineParams gate; // the gate flag the idle blocks left for step 4
    gate.rateIndex = 4;
    gate.amounts[Effect::gate] = 1.0f;
    drawHeights(gate);
    EngineParams volume = gate; // the height the idle blocks left for sixteenth 33: 0.05
    volume.amounts[Effect::gate] = 0.0f;
    volume.sketchAmount = 1.0f;
    volume.sketchMode = SketchMode::volume;

    // Step 4 is open with seed 42: GATE back up leaves the rest of it as it came in.
    ASSERT_LT(gateValue(4, seedWord(42)), 0.58f);
    const auto input = noiseSignal(rendered, 0.5f, 3);
    int sketchStep = 0;
    const auto gated = renderGateThenIdle(gate, false, sketchStep);
    EXPECT_EQ(sketchStep, -1); // idle: no highlighted step
    EXPECT_TRUE(std::equal(gated.begin(), gated.end(), input.left.begin() + wakeAt));
    EXPECT_EQ(gated, renderGateThenIdle(gate, true, sketchStep));
    EXPECT_EQ(sketchStep, 1);

    const auto ducked = renderGateThenIdle(volume, false, sketchStep);
    EXPECT_EQ(ducked, renderGateThenIdle(volume, true, sketchStep));
    EXPECT_FALSE(std::equal(ducked.begin(), ducked.end(), input.left.begin() + wakeAt));
}
