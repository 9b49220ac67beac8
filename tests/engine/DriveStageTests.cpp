/*
 * Tests DriveStage sample by sample. It checks that the stage's strength falls from the step's
 * start to its end, measured by the peak of a 100 Hz sine and by the level the stage reports. It
 * also checks that, switched off, the stage fades within 3 ms to exact pass-through and starts
 * again with no leftover state.
 */
#include "engine/DriveStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace jittle
{
namespace
{

constexpr double sampleRate = 48000.0;
constexpr int fadeLength = 144; // 3 ms at 48 kHz
const StageContext context = StageContext::forRate(sampleRate);
// The largest float below 1, the last phase a step reaches.
const float endOfStep = std::nextafter(1.0f, 0.0f);

// A tick at a step phase, and the inputs that carry it.
struct AtPhase
{
    explicit AtPhase(float stepPhase) { tick.stepPhase = stepPhase; }
    // Lets a phase be passed where process takes SampleInputs.
    operator SampleInputs() const { return SampleInputs{tick}; }
    ClockTick tick;
};

float sine(int n, double amplitude)
{
    return static_cast<float>(amplitude * std::sin(2.0 * 3.14159265358979323846 * 100.0 * n / sampleRate));
}

TEST(DriveStage, StrengthDecaysFromPreGain16AtTheStepStartTo5Point5AtItsEnd)
{
    // Full scale shows the make-up 1 / k^0.78 (tanh saturates); a tiny signal shows k times the make-up.
    const double startGain = 16.0, endGain = 5.5, midGain = (0.25 * 0.7 + 0.3) * 15.0 + 1.0;
    struct Row
    {
        float stepPhase;
        double amplitude, peak, level;
    };
    const Row rows[] = {
        {0.0f, 1.0, std::tanh(startGain) / std::pow(startGain, 0.78), 0.7},
        {0.0f, 0.001, 0.001 * std::pow(startGain, 0.22), 0.7},
        {endOfStep, 1.0, std::tanh(endGain) / std::pow(endGain, 0.78), 0.21},
        {endOfStep, 0.001, 0.001 * std::pow(endGain, 0.22), 0.21},
        {0.5f, 1.0, std::tanh(midGain) / std::pow(midGain, 0.78), 0.475 * 0.7},
    };
    // At phase 0 and full scale, tanh(16) is about 1, so the peak is 16^-0.78, about 0.115.
    EXPECT_NEAR(rows[0].peak, 0.115, 5e-4);

    for (const auto& row : rows)
    {
        SCOPED_TRACE(::testing::Message() << "phase " << row.stepPhase << ", amplitude " << row.amplitude);
        DriveStage stage;
        stage.reset();
        float level = 0.0f;
        float peak = 0.0f;
        // 100 ms of input, of which only the second half is measured.
        for (int n = 0; n < 4800; ++n)
        {
            float left = sine(n, row.amplitude), right = -left;
            stage.process(left, right, 1.0f, AtPhase(row.stepPhase), context, level);
            // Opposite channels must come out exactly opposite, sample by sample.
            ASSERT_EQ(right, -left);
            if (n >= 2400)
                peak = std::max(peak, std::fabs(left));
        }
        EXPECT_NEAR(peak, row.peak, row.peak * 0.01);
        EXPECT_NEAR(level, row.level, 1e-5);
    }
}

TEST(DriveStage, FadesOutToBitIdenticalAndRestartsWithClearedTone)
{
    DriveStage stage;
    stage.reset();
    float level = 0.0f;
    for (int n = 0; n < 2400; ++n)
    {
        float left = sine(n, 1.0), right = left;
        stage.process(left, right, 1.0f, AtPhase(0.2f), context, level);
    }
    ASSERT_EQ(stage.getMix(), 1.0f);

    int samplesToOff = 0;
    // Counts the samples until the stage reports idle, capped at 1000 so that a stage that never
    // idles still ends the loop.
    for (int n = 2400; !stage.isIdle() && samplesToOff < 1000; ++n, ++samplesToOff)
    {
        float left = sine(n, 1.0), right = left;
        stage.process(left, right, 0.0f, AtPhase(0.2f), context, level);
    }
    EXPECT_GE(samplesToOff, fadeLength);
    EXPECT_LE(samplesToOff, fadeLength + 1);

    // When idle, the stage passes even unequal channels through bit for bit.
    for (int n = 0; n < 1000; ++n)
    {
        const float x = sine(n, 1.0);
        float left = x, right = -x;
        stage.process(left, right, 0.0f, AtPhase(0.2f), context, level);
        ASSERT_EQ(left, x);
        ASSERT_EQ(right, -x);
    }

    // On again over silence: a tone state kept from the loud passage would leak into the output.
    for (int n = 0; n < 500; ++n)
    {
        float left = 0.0f, right = 0.0f;
        stage.process(left, right, 1.0f, AtPhase(0.2f), context, level);
        ASSERT_EQ(left, 0.0f) << n;
        ASSERT_EQ(right, 0.0f) << n;
    }
}

} // namespace
} // namespace jittle
