/*
 * Tests EventPlayer's four playback events and its fades by feeding a ramp through StereoHistory
 * and checking each output sample against the position it must have been read from. The fixture
 * writes each input sample into the history before calling process at that same position, and
 * startEvent is given the next position to be written. The cases cover Repeat, Reverse, Stop and
 * Scratch, replacing a running event, ending one, and starting from silence. The mix level is
 * checked against getMix on every sample.
 */
#include "engine/EventPlayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace jittle
{
namespace
{

// Feeds the event stage a ramp (left = position, right = -position), so every output sample names
// the position it was read from.
class EventStage : public ::testing::Test
{
protected:
    static constexpr int fade = 144;

    void SetUp() override
    {
        // Far more positions than the 11000 the longest case writes.
        history.allocate(1 << 17);
        // Every expected crossfade below is computed with this same fade length.
        events.reset(fade);
    }

    void run(int count)
    {
        for (int i = 0; i < count; ++i, ++writePos)
        {
            float l = static_cast<float>(writePos), r = -l;
            // The sample is in the history before process runs, so a read at writePos finds it.
            history.write(writePos, l, r);
            float level = 0.0f;
            events.process(l, r, history, writePos, level);
            out.push_back(l);
            // Right must stay the negated left, which shows both channels are read at the same
            // position with the same gain.
            ASSERT_EQ(r, -l);
            // The level process reports for a sample must equal getMix afterwards.
            ASSERT_EQ(level, events.getMix());
        }
    }

    void start(EventKind kind, double first, double second = 0.0)
    {
        // The start position is writePos, the position of the next sample run will write.
        events.startEvent(kind, 1, first, second, writePos);
    }

    // Output index equals input position because out gets exactly one entry per position, starting
    // at 0.
    float at(int64_t position) const { return out[static_cast<size_t>(position)]; }

    StereoHistory history;
    int64_t writePos = 0;
    EventPlayer events;
    std::vector<float> out;
};

TEST_F(EventStage, RepeatPlaysLiveFirstThenLoopsWithASeamCrossfade)
{
    run(1000);
    start(EventKind::Repeat, 600.0);
    run(3000);
    for (int k = 0; k < 600; ++k)
        ASSERT_EQ(at(1000 + k), 1000.0f + k) << k; // the first loop is the input as it arrives
    for (int k = 600; k < 3000; ++k)
    {
        // Example: k = 700 gives d = 100, inside the 144-sample fade, so expected = 1700 + (1100 -
        // 1700) × 100 / 144 ≈ 1283.33.
        const int d = k % 600;
        const double loop = 1000 + d;
        const double continuation = 1600 + d; // what would have followed the loop end
        const double expected = d < fade ? continuation + (loop - continuation) * d / fade : loop;
        ASSERT_NEAR(at(1000 + k), expected, 0.01) << k;
    }
}

TEST_F(EventStage, ReverseReadsSamplePMinusKAtKAfterTheStart)
{
    run(5000);
    start(EventKind::Reverse, 1.0);
    run(3000);
    EXPECT_EQ(events.getMix(), 1.0f);
    // The first fade samples are skipped while the mix ramps in from the live input; after that
    // the output at k is 5000 - k.
    for (int k = fade; k < 3000; ++k)
        ASSERT_EQ(at(5000 + k), 5000.0f - k) << k;
}

TEST_F(EventStage, StopDeceleratesToStandstillAndFadesOverItsLastPart)
{
    const double duration = 4800.0, p = 5000.0;
    run(5000);
    start(EventKind::Stop, duration);
    run(6000);
    // Speed falls linearly from 1 to 0 over the duration, so the position is the integral of 1 - t
    // / duration.
    auto position = [&](double d) { return p + d - d * d / (2.0 * duration); };
    struct Row
    {
        int k;
        double gain;
    };
    // Full level until 0.72 of the duration, then linearly down to silence at the end.
    const Row rows[] = {{fade, 1.0}, {2000, 1.0}, {3455, 1.0},
                        {3456, 1.0}, {4128, 0.5}, {4700, 100.0 / 1344.0}};
    // The fade runs from 0.72 × 4800 = 3456 to 4800, 1344 samples, so at 4128 the gain is (4800 -
    // 4128) / 1344 = 0.5 and at 4700 it is 100 / 1344.
    for (const Row& row : rows)
        EXPECT_NEAR(at(5000 + row.k), position(row.k) * row.gain, 0.01) << row.k;
    for (const int k : {1200, 2400, 3000}) // playback speed 1 - d / duration
        EXPECT_NEAR(at(5000 + k + 1) - at(5000 + k), 1.0 - (k + 0.5) / duration, 1e-3) << k;
    // From the end of the duration on, the event is at rest and silent.
    for (int k = 4800; k < 6000; ++k)
        ASSERT_EQ(at(5000 + k), 0.0f) << k;
}

TEST_F(EventStage, ScratchPullsBackByItsDepthAndReturnsOncePerPeriod)
{
    const double period = 2400.0, depth = 0.62 * period;
    run(5000);
    start(EventKind::Scratch, period, depth);
    run(5000);
    struct Row
    {
        int k;
        double behind;
    };
    // At 600, a quarter period, half the depth is reached, full depth at half a period, and none
    // again at the full period.
    const Row rows[] = {{0, 0.0}, {600, 0.5 * depth}, {1200, depth}, {2400, 0.0}, {3600, depth}, {4800, 0.0}};
    for (const Row& row : rows)
        EXPECT_NEAR(at(5000 + row.k), 5000.0 - row.behind, 0.01) << row.k;
}

TEST_F(EventStage, ReplacementCrossfadesFromTheOldEventWhileTheMixStaysUp)
{
    run(5000);
    start(EventKind::Reverse, 1.0);
    run(1000);
    start(EventKind::Repeat, 600.0);
    EXPECT_EQ(events.getFade(), 0);
    run(1000);
    for (int j = 0; j <= fade; ++j)
    {
        // The replaced Reverse keeps advancing during the crossfade, reading 5000 - (1000 + j) as
        // it would have without the replacement.
        const double oldReverse = 5000.0 - (1000 + j);
        const double newRepeat = 6000.0 + j;
        ASSERT_NEAR(at(6000 + j), oldReverse + (newRepeat - oldReverse) * std::min(j, fade) / fade, 0.01)
            << j;
    }
    EXPECT_EQ(events.getMix(), 1.0f);
    // The replaced event is still held as the previous one after the crossfade.
    EXPECT_EQ(events.getPrevious().kind, EventKind::Reverse);
}

TEST_F(EventStage, EndingKeepsRenderingWhileTheMixRampsDown)
{
    run(5000);
    start(EventKind::Reverse, 1.0);
    run(1000);
    events.endEvent();
    EXPECT_FALSE(events.isActive());
    // Ending clears the active flag and the steps left at once, while the sound keeps fading.
    EXPECT_EQ(events.getStepsLeft(), 0);
    run(fade / 2);
    const double live = 6000 + fade / 2 - 1, reversed = 5000 - (1000 + fade / 2 - 1);
    // Halfway through the ramp-down the output is about the mean of live and reversed; the
    // tolerance allows one ramp step of their difference.
    EXPECT_NEAR(at(6000 + fade / 2 - 1), (live + reversed) / 2.0, (live - reversed) / fade + 0.01);
    run(fade);
    EXPECT_TRUE(events.isIdle());
    EXPECT_EQ(at(6000 + fade), 6000.0f + fade); // the live input, untouched
}

TEST_F(EventStage, StartFromSilenceRampsTheMixInAndARestartWhileEndingCrossfades)
{
    run(100);
    start(EventKind::Reverse, 1.0);
    EXPECT_EQ(events.getFade(), fade); // nothing to crossfade from
    run(fade / 4);
    // A quarter of the fade gives a mix of 0.25, so the ramp-in is linear from zero.
    EXPECT_NEAR(events.getMix(), 0.25f, 1e-5f);
    run(fade);
    EXPECT_EQ(events.getMix(), 1.0f);

    events.endEvent();
    run(fade / 2);
    ASSERT_GT(events.getMix(), 0.0f);
    start(EventKind::Repeat, 600.0);
    EXPECT_EQ(events.getFade(), 0); // still sounding, so the old event fades into the new one
    const float mixBefore = events.getMix();
    run(1);
    // The mix rises again at once instead of continuing down.
    EXPECT_GT(events.getMix(), mixBefore);
}

} // namespace
} // namespace jittle
