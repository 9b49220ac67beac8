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
            params.sketchMode = 1;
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

// GATE closes step 1 (seed 42, 1/16 at 120 BPM: 6000 samples a step) and goes off in it: the closed
// step passes while the gain glides back and the engine goes idle. At sample 56000, in step 9 and
// sixteenth 9, `wake` comes up; the output from there is returned.
std::vector<float> renderGateThenIdle(int blockSize, const EngineParams& wake, int& sketchStepWhileIdle)
{
    EffectEngine engine;
    engine.prepare(48000.0);
    EngineParams params;
    params.rateIndex = 2;
    params.amounts[Effect::gate] = 1.0f;
    drawHeights(params);
    engine.setParams(params);
    const auto input = noiseSignal(64000, 0.5f, 3);
    StereoSignal out = input;
    for (int start = 0; start < 64000; start += blockSize)
    {
        if (start == 12000)
        {
            params.amounts[Effect::gate] = 0.0f;
            engine.setParams(params);
        }
        if (start == 56000)
        {
            sketchStepWhileIdle = engine.getSketchStep();
            engine.setParams(wake);
        }
        engine.process(out.left.data() + start, out.right.data() + start, blockSize, 120.0, start / 24000.0,
                       true);
    }
    return std::vector<float>(out.left.begin() + 56000, out.left.end());
}

TEST(EngineIdleBlock, GateReopensAndSketchHeightFollowsOverIdleBlocks)
{
    EngineParams gate; // the gate flag the idle blocks left for step 9
    gate.rateIndex = 2;
    gate.amounts[Effect::gate] = 1.0f;
    EngineParams volume = gate; // the height the idle blocks left for sixteenth 9: 0.45
    volume.amounts[Effect::gate] = 0.0f;
    volume.sketchAmount = 1.0f;
    volume.sketchMode = static_cast<int32_t>(SketchMode::volume);
    drawHeights(volume);

    // Step 9 is open with seed 42: GATE back up leaves the rest of it as it came in.
    ASSERT_LT(gateValue(9, seedWord(42)), 0.58f);
    const auto input = noiseSignal(64000, 0.5f, 3);
    int sketchStep = 0;
    const auto gated = renderGateThenIdle(4000, gate, sketchStep);
    EXPECT_EQ(sketchStep, -1);
    EXPECT_TRUE(std::equal(gated.begin(), gated.begin() + 4000, input.left.begin() + 56000));
    EXPECT_EQ(gated, renderGateThenIdle(1, gate, sketchStep));

    const auto ducked = renderGateThenIdle(4000, volume, sketchStep);
    EXPECT_EQ(ducked, renderGateThenIdle(1, volume, sketchStep));
    EXPECT_FALSE(std::equal(ducked.begin(), ducked.begin() + 4000, input.left.begin() + 56000));
}
