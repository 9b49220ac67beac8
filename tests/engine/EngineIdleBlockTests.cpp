#include "EngineTestHelpers.h"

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

TEST(EngineIdleBlock, GateReopensAndSketchHeightFollowsOverIdleBlocks)
{
    EffectEngine engine;
    engine.prepare(48000.0);
    EngineParams params;
    params.rateIndex = 2;                // 1/16 at 120 BPM: 6000 samples per step
    params.amounts[Effect::gate] = 1.0f; // seed 42 closes the step at cycle position 1
    for (int k = 0; k < 16; ++k)
        params.sketchHeights[k] = 0.05f * static_cast<float>(k);
    engine.setParams(params);
    std::vector<float> l(4000, 0.25f), r(4000, 0.25f);
    double ppq = 0.0;
    auto run = [&](int blocks)
    {
        for (int b = 0; b < blocks; ++b)
        {
            engine.process(l.data(), r.data(), 4000, 120.0, ppq, true);
            ppq += 4000.0 / 24000.0;
        }
    };
    run(3); // into step 1 (samples 6000..11999)
    ASSERT_EQ(engine.getGateOpen(), 0.0f);

    params.amounts[Effect::gate] = 0.0f;
    engine.setParams(params);
    run(12); // the closed step passes while the gain glides back and the engine goes idle
    EXPECT_EQ(engine.getGateOpen(), 1.0f);
    EXPECT_EQ(engine.getSketchStep(), -1);
    // 60000 samples = 10 sixteenths at 6000 samples each: the current sixteenth is 9.
    EXPECT_FLOAT_EQ(engine.getSketch().getSketchHeight(), 0.45f);
}
