/*
 * Checks that PanStage swings a stereo signal between the channels over two steps at constant
 * power, fades its effect in and out over the fade length, and passes input unchanged once idle.
 * Each case builds a fresh stage, resets it, warms it with silent samples at one step position,
 * then measures the gains on a unit input on both channels. At turns a step position into the
 * SampleInputs the stage reads, and the shared context fixes the rate at 48 kHz.
 */
#include "engine/PanStage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace jittle
{
namespace
{

constexpr int fadeLength = 144; // 3 ms at 48 kHz
const StageContext context = StageContext::forRate(48000.0);

// A tick at a step position, and the inputs that carry it.
struct At
{
    explicit At(double stepPosition) { tick.stepPosition = stepPosition; }
    operator SampleInputs() const { return SampleInputs{tick}; }
    ClockTick tick;
};

TEST(PanStage, GainsSwingAcrossTwoStepsAtConstantPower)
{
    const double pi = 3.14159265358979323846;
    const float sqrtTwo = std::sqrt(2.0f);
    struct Row
    {
        const char* name;
        double stepPosition;
        float amount;
        int rampSamples; // samples of ramp before the measured one (which ramps once more)
        float leftGain, rightGain;
    };
    const Row rows[] = {
        {"centre at the step start", 0.0, 1.0f, 200, 1.0f, 1.0f},
        {"fully right half way through the first step", 0.5, 1.0f, 200, 0.0f, sqrtTwo},
        {"centre again at the next step", 1.0, 1.0f, 200, 1.0f, 1.0f},
        {"fully left in the second step", 1.5, 1.0f, 200, sqrtTwo, 0.0f},
        {"period is two steps", 2.5, 1.0f, 200, 0.0f, sqrtTwo},
        {"half mix during the ramp", 0.5, 1.0f, fadeLength / 2 - 1, 0.5f, 1.0f + 0.5f * (sqrtTwo - 1.0f)},
        {"half amount", 0.5, 0.5f, 200, sqrtTwo * static_cast<float>(std::cos(3.0 * pi / 8.0)),
         sqrtTwo * static_cast<float>(std::sin(3.0 * pi / 8.0))},
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        PanStage stage;
        stage.reset();
        for (int n = 0; n < row.rampSamples; ++n)
        {
            float left = 0.0f, right = 0.0f;
            stage.process(left, right, row.amount, At(row.stepPosition), context);
        }
        float left = 1.0f, right = 1.0f;
        stage.process(left, right, row.amount, At(row.stepPosition), context);
        EXPECT_NEAR(left, row.leftGain, 1e-5f);
        EXPECT_NEAR(right, row.rightGain, 1e-5f);
        // Only checked at full mix: blended with the dry signal, the gains do not keep constant
        // power, as in the ramp row, where 0.25 + 1.207 squared is not 2.
        if (stage.getMix() == 1.0f)
        {
            EXPECT_NEAR(left * left + right * right, 2.0f, 1e-5f);
        }
    }
}

TEST(PanStage, ReturnsToBitIdenticalOnceTheMixHasRampedDown)
{
    PanStage stage;
    stage.reset();
    for (int n = 0; n < 500; ++n)
    {
        float left = 0.5f, right = 0.5f;
        // Positions that sweep through the steps, so the stage is mid-pan when the amount drops to
        // zero.
        stage.process(left, right, 1.0f, At(n / 300.0), context);
    }
    int samplesToOff = 0;
    while (!stage.isIdle() && samplesToOff < 1000)
    {
        float left = 0.5f, right = 0.5f;
        stage.process(left, right, 0.0f, At(0.5), context);
        ++samplesToOff;
    }
    // The ramp down from full mix to idle takes the fade length, or one sample more.
    EXPECT_GE(samplesToOff, fadeLength);
    EXPECT_LE(samplesToOff, fadeLength + 1);

    // Once idle the output is the input bit for bit, whatever the step position, even far into a
    // session.
    for (const double position : {0.5, 1.5, 123456.75})
    {
        float left = 0.3f, right = -0.7f;
        stage.process(left, right, 0.0f, At(position), context);
        EXPECT_EQ(left, 0.3f);
        EXPECT_EQ(right, -0.7f);
    }
}

} // namespace
} // namespace jittle
