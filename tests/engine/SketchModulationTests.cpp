/*
 * Tests SketchModulation: which of sixteen steps each sixteenth selects, the delay TIME mode
 * derives from a step's height, and how processTime crossfades into and out of that delay.
 * SketchRig imitates the engine for each sample. It records the input in InputHistory first, calls
 * onSixteenth whenever n / sixteenth reaches a new index, and then runs processTime with a reader
 * that returns the input a given number of samples back. The input is a 50 Hz sine, so dry and
 * delayed samples differ. sketchModeFrom is checked to map any stored number to the nearest mode.
 */
#include "engine/SketchModulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace jittle
{
namespace
{

constexpr int fadeLength = 144; // 3 ms at 48 kHz
// Built for 48 kHz, the rate the 144-sample fade above belongs to.
const StageContext context = StageContext::forRate(48000.0);
constexpr double sixteenth = 1000.0; // samples; short, so the tests stay small

// The engine's input history in miniature: the raw input by absolute position, read with clamping and
// linear interpolation, the current sample already recorded.
struct InputHistory
{
    std::vector<float> left, right;

    void record(float l, float r)
    {
        left.push_back(l);
        right.push_back(r);
    }

    std::pair<float, float> read(double position) const
    {
        // Positions before 0 or past the newest recorded sample clamp to those ends.
        const double newest = static_cast<double>(left.size() - 1);
        const double p = std::clamp(position, 0.0, newest);
        // Example: position 10.25 gives i0 = 10 and frac 0.25, so 0.75 of sample 10 plus 0.25 of
        // sample 11; i1 is clamped so reading the newest sample needs no sample after it.
        const auto i0 = static_cast<size_t>(std::floor(p));
        const size_t i1 = std::min(i0 + 1, left.size() - 1);
        const auto frac = static_cast<float>(p - static_cast<double>(i0));
        return {left[i0] + (left[i1] - left[i0]) * frac, right[i0] + (right[i1] - right[i0]) * frac};
    }
};

// At 48 kHz this has a period of 960 samples, so a delay of 4000 lands 160 samples out of phase.
float signal(int64_t n)
{
    return static_cast<float>(
        std::sin(2.0 * 3.14159265358979323846 * 50.0 * static_cast<double>(n) / 48000.0));
}

// Runs the sketch as the engine would: record, sixteenth detection at n / sixteenth, TIME stage.
struct SketchRig
{
    SketchRig()
    {
        sketch.reset(fadeLength);
        for (int h = 0; h < 16; ++h)
            heights[h] = 0.0f;
    }

    // Returns the left output of one sample; the right input is the negated left.
    float step(SketchMode mode, float blockAmount, float smoothedAmount)
    {
        // n is the position of the sample about to be recorded, so after record it is the newest
        // one.
        const int64_t n = static_cast<int64_t>(history.left.size());
        const float x = signal(n);
        history.record(x, -x);
        // floor gives the right index for any n. Because lastSixteenth starts at the lowest int64,
        // the very first sample already calls onSixteenth.
        const auto sixteenthIndex = static_cast<int64_t>(std::floor(static_cast<double>(n) / sixteenth));
        if (sixteenthIndex != lastSixteenth)
        {
            lastSixteenth = sixteenthIndex;
            // The true argument marks the step as active; blockAmount goes to onSixteenth, while
            // smoothedAmount is passed to processTime.
            sketch.onSixteenth(sixteenthIndex, heights, mode, blockAmount, true, sixteenth);
        }
        float left = x, right = -x;
        sketch.processTime(left, right, smoothedAmount, context,
                           [this, n](double back) { return history.read(static_cast<double>(n) - back); });
        EXPECT_EQ(right, -left);
        return left;
    }

    float input(int64_t n) const { return history.left.at(static_cast<size_t>(n)); }
    int64_t now() const { return static_cast<int64_t>(history.left.size()) - 1; }

    SketchModulation sketch;
    float heights[16];
    InputHistory history;
    int64_t lastSixteenth = std::numeric_limits<int64_t>::min();
};

TEST(SketchModulation, StepsThroughTheBarBySixteenthsAlsoBeforeTheSongStart)
{
    float heights[16];
    for (int h = 0; h < 16; ++h)
        heights[h] = static_cast<float>(h + 1) / 32.0f;

    struct Row
    {
        int64_t sixteenth;
        int step;
    };
    // The step is the sixteenth index taken modulo 16 into 0..15: -1 gives 15, -30 gives 2, and
    // 2^40 is a multiple of 16.
    const Row rows[] = {{0, 0},   {1, 1},   {15, 15},  {16, 0},  {35, 3},
                        {-1, 15}, {-16, 0}, {-17, 15}, {-30, 2}, {int64_t{1} << 40, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.sixteenth);
        SketchModulation sketch;
        sketch.reset(fadeLength);
        sketch.onSixteenth(row.sixteenth, heights, SketchMode::volume, 1.0f, true, sixteenth);
        EXPECT_EQ(sketch.getStepOutput(), row.step);
        EXPECT_EQ(sketch.getSketchHeight(), heights[row.step]);

        // When inactive, no step is highlighted, but the selected step's height is still reported.
        sketch.onSixteenth(row.sixteenth, heights, SketchMode::volume, 0.0f, false, sixteenth);
        EXPECT_EQ(sketch.getStepOutput(), -1); // nothing active: no highlighted step
        EXPECT_EQ(sketch.getSketchHeight(), heights[row.step]);
    }
}

TEST(SketchModulation, TimeDelayIsTheHeightInWholeSixteenths)
{
    struct Row
    {
        float height, blockAmount;
        int sixteenths;
    };
    // The rows fit rounding height × 4 to the nearest whole sixteenth: 0.124 → 0.496 → 0, 0.125 →
    // 0.5 → 1, 0.375 → 1.5 → 2, 0.8 → 3.2 → 3. Heights above 1 give 4 and negative ones 0; NaN or
    // an amount of 1e-4 or less gives no delay.
    const Row rows[] = {
        {0.0f, 1.0f, 0},
        {0.124f, 1.0f, 0},
        {0.125f, 1.0f, 1},
        {0.3f, 1.0f, 1},
        {0.374f, 1.0f, 1},
        {0.375f, 1.0f, 2},
        {0.5f, 1.0f, 2},
        {0.625f, 1.0f, 3},
        {0.8f, 1.0f, 3},
        {0.875f, 1.0f, 4},
        {1.0f, 1.0f, 4},
        {1.7f, 1.0f, 4},
        {-0.3f, 1.0f, 0},
        {1.0f, 0.0f, 0},
        {1.0f, 1.0e-4f, 0},
        {1.0f, 2.0e-4f, 4},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0},
    };
    // A fractional sixteenth length shows the delay is the whole count times that length, not
    // rounded to samples.
    const double oddLength = 6000.5;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(::testing::Message() << "height " << row.height << ", amount " << row.blockAmount);
        float heights[16] = {};
        heights[5] = row.height;
        SketchModulation sketch;
        sketch.reset(fadeLength);
        sketch.onSixteenth(5, heights, SketchMode::time, row.blockAmount, true, oddLength);
        EXPECT_EQ(sketch.getDelay(), row.sixteenths * oddLength);
        // Right after the sixteenth, the delay counts as steady only when it is zero.
        EXPECT_EQ(sketch.isDelaySteady(fadeLength), row.sixteenths == 0);
        // The reported height stays within [0, 1] even for 1.7, -0.3 and NaN.
        EXPECT_GE(sketch.getSketchHeight(), 0.0f);
        EXPECT_LE(sketch.getSketchHeight(), 1.0f);
    }
}

TEST(SketchModulation, TimeModeCrossfadesIntoTheDelayOverThreeMilliseconds)
{
    SketchRig rig;
    rig.heights[5] = 1.0f; // sixteenth 5 plays the input from one beat (four sixteenths) earlier
    // Sixteenths 0 to 4 have height 0, so the first 5000 samples pass dry.
    for (int n = 0; n < 5000; ++n)
    {
        const float out = rig.step(SketchMode::time, 1.0f, 1.0f);
        ASSERT_EQ(out, rig.input(n)) << n;
    }
    EXPECT_TRUE(rig.sketch.isDelaySteady(fadeLength));

    for (int i = 0; i < 1000; ++i)
    {
        const float out = rig.step(SketchMode::time, 1.0f, 1.0f);
        const int64_t n = rig.now();
        const float dry = rig.input(n), delayed = rig.input(n - 4000);
        // From n = 5000, the start of sixteenth 5, the output moves linearly from dry to the input
        // 4000 samples back over fadeLength samples.
        const float t = i < fadeLength ? static_cast<float>(i) / fadeLength : 1.0f;
        ASSERT_NEAR(out, dry + (delayed - dry) * t, 1e-6f) << i;
    }
    EXPECT_EQ(rig.sketch.getDelay(), 4000.0);
    EXPECT_FALSE(rig.sketch.isDelaySteady(fadeLength)); // a delay in place keeps the engine awake
}

TEST(SketchModulation, AlternatingHeightsLagEveryOtherSixteenthByOneBeat)
{
    SketchRig rig;
    for (int h = 0; h < 16; ++h)
        rig.heights[h] = static_cast<float>(h % 2);
    for (int n = 0; n < 16000; ++n)
    {
        const float out = rig.step(SketchMode::time, 1.0f, 1.0f);
        const int position = n % 1000;
        if (position < fadeLength)
            continue; // crossfading
        const bool lagging = (n / 1000) % 2 == 1;
        // Lagging sixteenths read 4000 samples back; before position 4000 the history clamps that
        // read to position 0.
        const float expected = lagging ? rig.input(std::max(n - 4000, 0)) : rig.input(n);
        ASSERT_NEAR(out, expected, 1e-6f) << n;
    }
}

TEST(SketchModulation, SketchAmountMixesTheDelayedInput)
{
    SketchRig rig;
    rig.heights[3] = 0.5f; // two sixteenths
    for (int n = 0; n < 4000; ++n)
    {
        const float out = rig.step(SketchMode::time, 1.0f, 0.25f);
        // Sixteenth 3 begins at 3000; after its fade the output is dry moved a quarter of the way
        // toward the input 2000 samples back.
        if (n >= 3000 + fadeLength)
        {
            const float dry = rig.input(n), delayed = rig.input(n - 2000);
            ASSERT_NEAR(out, dry + (delayed - dry) * 0.25f, 1e-6f) << n;
        }
    }
}

TEST(SketchModulation, DelayFadesOutWhenTheAmountGoesOrTheModeLeavesTime)
{
    struct Row
    {
        const char* name;
        SketchMode mode;
        float blockAmount;
    };
    const Row rows[] = {
        {"sketch amount to 0", SketchMode::time, 0.0f},
        {"mode to VOL", SketchMode::volume, 1.0f},
        {"mode to FILTER", SketchMode::filter, 1.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        SketchRig rig;
        for (int h = 0; h < 16; ++h)
            rig.heights[h] = 1.0f;
        for (int n = 0; n < 5000; ++n)
            rig.step(SketchMode::time, 1.0f, 1.0f);
        // With every height at 1, the delay after five sixteenths is four sixteenths.
        ASSERT_EQ(rig.sketch.getDelay(), 4000.0);

        // Nothing changes before the next sixteenth (at 5000).
        for (int i = 0; i < fadeLength + 10; ++i)
        {
            const float out = rig.step(row.mode, row.blockAmount, 1.0f);
            const int64_t n = rig.now();
            const float dry = rig.input(n), delayed = rig.input(n - 4000);
            const float t = i < fadeLength ? static_cast<float>(i) / fadeLength : 1.0f;
            // From the sixteenth at 5000 the output fades back from delayed to dry over fadeLength
            // samples.
            ASSERT_NEAR(out, delayed + (dry - delayed) * t, 1e-6f) << i;
        }
        EXPECT_EQ(rig.sketch.getDelay(), 0.0);
        EXPECT_TRUE(rig.sketch.isDelaySteady(fadeLength));
        // After the fade-out the output is exactly the dry input.
        for (int i = 0; i < 3000; ++i)
        {
            const float out = rig.step(row.mode, row.blockAmount, 1.0f);
            ASSERT_EQ(out, rig.input(rig.now())) << i;
        }
    }
}

TEST(SketchModulation, OutsideTimeModeNoDelayIsEverStarted)
{
    SketchRig rig;
    for (int h = 0; h < 16; ++h)
        rig.heights[h] = 1.0f;
    for (const SketchMode mode : {SketchMode::volume, SketchMode::filter})
        for (int n = 0; n < 3000; ++n)
        {
            const float out = rig.step(mode, 1.0f, 1.0f);
            // The height is still tracked, but no delay ever starts in VOL or FILTER.
            ASSERT_EQ(out, rig.input(rig.now()));
            ASSERT_TRUE(rig.sketch.isDelaySteady(fadeLength));
            ASSERT_EQ(rig.sketch.getSketchHeight(), 1.0f);
        }
}

TEST(SketchMode, AStoredNumberOutsideTheChoicesTakesTheNearestMode)
{
    const std::pair<int32_t, SketchMode> rows[] = {{-5, SketchMode::time},  {0, SketchMode::time},
                                                   {1, SketchMode::volume}, {2, SketchMode::filter},
                                                   {3, SketchMode::filter}, {1000, SketchMode::filter}};
    // Numbers below 0 map to time and numbers above 2 to filter.
    for (const auto& [stored, mode] : rows)
        EXPECT_EQ(sketchModeFrom(stored), mode) << stored;
}

} // namespace
} // namespace jittle
