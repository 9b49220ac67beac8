#include "engine/LiquidStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace jittle
{
namespace
{

constexpr double pi = 3.14159265358979323846;

// The stage with a wetHistory sized as the engine sizes it, and the 64-bit counter the engine advances.
struct LiquidRig
{
    explicit LiquidRig(double rate = 48000.0, int64_t startPosition = 0, int historyScale = 1)
        : context(StageContext::forRate(rate)), sampleRate(rate), fadeLength(context.fadeLength),
          writePos(startPosition)
    {
        wetHistory.allocate(LiquidStage::historyLengthFor(rate) * historyScale);
        stage.reset();
    }

    void step(float& left, float& right, float amount, double stepPosition)
    {
        ClockTick tick;
        tick.stepPosition = stepPosition;
        stage.process(left, right, amount, SampleInputs{tick}, context, wetHistory, writePos);
        lastStoredLeft = wetHistory.leftAt(writePos);
        lastStoredRight = wetHistory.rightAt(writePos);
        ++writePos;
    }

    StageContext context;
    double sampleRate;
    int fadeLength;
    int64_t writePos;
    StereoRing wetHistory;
    LiquidStage stage;
    float lastStoredLeft = 0.0f, lastStoredRight = 0.0f;
};

// Centre of the first echo of an impulse: linear interpolation spreads it over two neighbours whose
// weighted centre is exactly the fractional delay.
double firstEchoDelay(const std::vector<float>& out, int impulseAt)
{
    for (int n = impulseAt + 1; n + 1 < static_cast<int>(out.size()); ++n)
        if (out[n] != 0.0f)
            return (n * static_cast<double>(out[n]) + (n + 1) * static_cast<double>(out[n + 1])) /
                       (static_cast<double>(out[n]) + out[n + 1]) -
                   impulseAt;
    return -1.0;
}

TEST(LiquidStage, DelaySweepsBetween0Point45And5Point65MillisecondsOverEightSteps)
{
    struct Row
    {
        double rate, stepPosition, leftMs, rightMs;
    };
    const Row rows[] = {
        {48000.0, 0.0, 0.45, 3.05}, // right is a quarter cycle (two steps) later
        {48000.0, 2.0, 3.05, 5.65}, {48000.0, 4.0, 5.65, 3.05}, {48000.0, 6.0, 3.05, 0.45},
        {48000.0, 8.0, 0.45, 3.05}, {44100.0, 0.0, 0.45, 3.05}, {96000.0, 4.0, 5.65, 3.05},
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE(::testing::Message() << row.rate << " Hz, step " << row.stepPosition);
        LiquidRig rig(row.rate);
        std::vector<float> outLeft, outRight;
        constexpr int impulseAt = 300;
        for (int n = 0; n < impulseAt + 700; ++n)
        {
            float left = n == impulseAt ? 1.0f : 0.0f, right = left;
            rig.step(left, right, 1.0f, row.stepPosition);
            outLeft.push_back(left);
            outRight.push_back(right);
        }
        ASSERT_EQ(rig.stage.getMix(), 1.0f);

        const double samplesPerMs = row.rate * 0.001;
        EXPECT_NEAR(firstEchoDelay(outLeft, impulseAt) / samplesPerMs, row.leftMs, 1e-4);
        EXPECT_NEAR(firstEchoDelay(outRight, impulseAt) / samplesPerMs, row.rightMs, 1e-4);

        // Full amount: echo gain 0.85 of the dry, both scaled by the level correction 1 / (1 + 0.45 x 0.85).
        const double correction = 1.0 / (1.0 + 0.45 * 0.85);
        EXPECT_NEAR(outLeft[impulseAt], correction, 1e-6);
        const int echoAt = impulseAt + static_cast<int>(row.leftMs * samplesPerMs);
        EXPECT_NEAR(outLeft[echoAt] + outLeft[echoAt + 1], 0.85 * correction, 1e-5);
    }
}

TEST(LiquidStage, ItsWetHistoryHoldsTheLongestDelayAtEveryRate)
{
    // A whole sweep (eight steps of 125 ms) through the history the engine allocates sounds exactly as
    // through one 64 times as long: no read reaches past what it holds, nor into the slot this sample
    // has not yet written (below about 2.2 kHz the shortest delay is under one sample).
    for (const double rate : {1500.0, 2000.0, 8000.0, 44100.0, 96000.0, 768000.0})
    {
        SCOPED_TRACE(rate);
        LiquidRig sized(rate), roomy(rate, 0, 64);
        const auto steps = static_cast<int>(rate * 0.125);
        uint32_t seed = 9;
        for (int n = 0; n < 8 * steps; ++n)
        {
            seed = seed * 1664525u + 1013904223u;
            const float x = static_cast<float>(seed >> 8) * 5.9604645e-8f - 0.5f;
            float left = x, right = -x, roomyLeft = x, roomyRight = -x;
            sized.step(left, right, 1.0f, static_cast<double>(n) / steps);
            roomy.step(roomyLeft, roomyRight, 1.0f, static_cast<double>(n) / steps);
            ASSERT_EQ(left, roomyLeft) << n;
            ASSERT_EQ(right, roomyRight) << n;
        }
    }
}

TEST(LiquidStage, StoredValuesStayWithin1Point5AndTheFeedbackDecays)
{
    LiquidRig rig;
    float loudestStored = 0.0f;
    for (int n = 0; n < 4800; ++n) // 100 ms of a full-scale 220 Hz sine
    {
        float left = static_cast<float>(std::sin(2.0 * pi * 220.0 * n / 48000.0)), right = -left;
        rig.step(left, right, 1.0f, n / 6000.0);
        loudestStored =
            std::max({loudestStored, std::fabs(rig.lastStoredLeft), std::fabs(rig.lastStoredRight)});
        ASSERT_TRUE(std::isfinite(left) && std::isfinite(right));
    }
    EXPECT_EQ(loudestStored, 1.5f); // the feedback pushed past the limit and was clamped

    float lastLoudness = 0.0f;
    for (int n = 4800; n < 4800 + 9600; ++n) // 200 ms of silence
    {
        float left = 0.0f, right = 0.0f;
        rig.step(left, right, 1.0f, n / 6000.0);
        ASSERT_LE(std::fabs(rig.lastStoredLeft), 1.5f);
        ASSERT_LE(std::fabs(rig.lastStoredRight), 1.5f);
        lastLoudness = std::max(std::fabs(left), std::fabs(right));
    }
    EXPECT_LT(lastLoudness, 1e-3f);
    for (int i = 0; i < rig.wetHistory.size(); ++i)
        ASSERT_LE(std::fabs(rig.wetHistory.leftAt(i)), 1e-3f);
}

// Runs a sweeping LIQUID over a 200 Hz sine from a given counter value, as after a long session.
std::vector<float> sweepFrom(int64_t startPosition, double startStep)
{
    LiquidRig rig(48000.0, startPosition);
    std::vector<float> out;
    for (int n = 0; n < 96000; ++n) // two seconds: a full sweep at 1/16 and 120 BPM is 48000 samples
    {
        float left = 0.5f * static_cast<float>(std::sin(2.0 * pi * 200.0 * n / 48000.0)), right = left;
        rig.step(left, right, 1.0f, startStep + n / 6000.0);
        out.push_back(left);
        out.push_back(right);
    }
    return out;
}

TEST(LiquidStage, SweepsAsSmoothlyAfterManyHoursAsAtTheStart)
{
    // Same step positions, counters 2^40 apart (and off the ring's alignment): every read must land on
    // the same samples with the same fractions, so the output is bit-identical.
    const double tenHoursOfSteps = 10.0 * 3600.0 * 8.0;
    const std::vector<float> fresh = sweepFrom(1000, tenHoursOfSteps);
    const std::vector<float> late = sweepFrom((int64_t{1} << 40) + 777, tenHoursOfSteps);
    ASSERT_EQ(fresh.size(), late.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        ASSERT_EQ(fresh[i], late[i]) << i;

    // And smooth: no step between samples beyond what the input and its swept echo can make.
    const float inputSlope = 0.5f * static_cast<float>(2.0 * pi * 200.0 / 48000.0);
    for (size_t i = 2; i < late.size(); ++i)
        ASSERT_LT(std::fabs(late[i] - late[i - 2]), 4.0f * inputSlope) << i;
}

TEST(LiquidStage, OffItPassesBitIdenticalWhileRecordingClampedHistory)
{
    LiquidRig rig;
    for (int n = 0; n < 2400; ++n)
    {
        float left = 0.3f, right = -0.3f;
        rig.step(left, right, 0.8f, n / 6000.0);
    }
    for (int n = 0; rig.stage.getMix() > 0.0f; ++n)
    {
        ASSERT_LE(n, rig.fadeLength);
        float left = 0.3f, right = -0.3f;
        rig.step(left, right, 0.0f, n / 6000.0);
    }
    EXPECT_TRUE(rig.stage.isIdle());

    struct Row
    {
        float left, right, storedLeft, storedRight;
    };
    const Row rows[] = {
        {0.25f, -0.75f, 0.25f, -0.75f}, {2.0f, -3.0f, 1.5f, -1.5f}, {1.5f, -1.5f, 1.5f, -1.5f}};
    for (const auto& row : rows)
    {
        float left = row.left, right = row.right;
        rig.step(left, right, 0.0f, 1.0);
        EXPECT_EQ(left, row.left);
        EXPECT_EQ(right, row.right);
        EXPECT_EQ(rig.lastStoredLeft, row.storedLeft);
        EXPECT_EQ(rig.lastStoredRight, row.storedRight);
    }
}

} // namespace
} // namespace jittle
