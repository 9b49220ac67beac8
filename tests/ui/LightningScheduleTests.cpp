/*
 * Tests for LightningSchedule, which on each tick uses a shared juce::Random to decide whether a
 * bolt strikes, how strong it is, and when the mascot's eyes zap. The fixture owns the Random and
 * keeps the schedule in an optional, so restart can reseed the generator and rebuild the schedule
 * on it. run records each change in the bolt count as a Bolt. Because results depend on the seed,
 * the tests check ranges, spacings and counts across several seeds rather than exact ticks, except
 * where the timing is fixed.
 */
#include "ui/editor/LightningSchedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace
{
// One bolt as the tick that fired it left it.
struct Bolt
{
    int tick;
    int count; // the schedule's bolt count after it
    // −1 marks a bolt that was followed by a second one in the same tick, so its details could not
    // be read.
    int kind;
    float intensity;
    // True when the tick left the kick cooldown at exactly 12, which the tests take as the sign
    // that a kick bolt fired.
    bool kick;
};

class LightningScheduleTest : public ::testing::Test
{
protected:
    // Runs ticks with lightning on and records every bolt; `kicks` kicks the activity on every
    // other tick.
    std::vector<Bolt> run(int tickCount, bool kicks, int seed, bool lightningOn = true)
    {
        // Reseeding here makes a run reproducible even on the fixture's first schedule, which
        // restart never rebuilt.
        random.setSeed(seed);
        std::vector<Bolt> bolts;
        for (int t = 1; t <= tickCount; ++t)
        {
            const int before = schedule->getBoltCount();
            // When `kicks` is set, activity kicks arrive on even ticks only.
            schedule->tick(lightningOn, kicks && t % 2 == 0);
            const int after = schedule->getBoltCount();
            if (after == before)
                continue;
            EXPECT_LE(after - before, 2) << "one scheduled and one kick bolt at most";
            // Only the last bolt of a tick can be read, so a double strike records the first bolt
            // as a placeholder with count before + 1 and kind −1.
            if (after - before == 2)
                bolts.push_back({t, before + 1, -1, 0.0f, false}); // a scheduled bolt and a kick bolt at once
            const auto& bolt = schedule->getBolt();
            bolts.push_back({t, after, bolt.kind, bolt.intensity, schedule->getKickCooldown() == 12});
        }
        return bolts;
    }

    // Returns the tick, counted from 1, on which the condition first holds, or −1 after `limit`
    // ticks. No kicks are passed.
    int ticksUntil(const std::function<bool()>& condition, bool lightningOn = true, int limit = 100)
    {
        for (int t = 1; t <= limit; ++t)
        {
            schedule->tick(lightningOn, false);
            if (condition())
                return t;
        }
        return -1;
    }

    void restart(int seed)
    {
        random.setSeed(seed);
        // Replaces the schedule with a fresh one on the reseeded generator, dropping the old one's
        // counters and timers.
        schedule.emplace(random);
    }

    juce::Random random;
    // `random` is declared first, so it is constructed before the schedule built from it.
    std::optional<LightningSchedule> schedule{std::in_place, random};
};

TEST_F(LightningScheduleTest, NothingShowsBeforeTheFirstTick)
{
    EXPECT_EQ(schedule->getBolt().intensity, 0.0f);
    EXPECT_EQ(schedule->getLeftEyeZap(), 0.0f);
    EXPECT_EQ(schedule->getRightEyeZap(), 0.0f);
    EXPECT_EQ(schedule->getBoltCount(), 0);
}

TEST_F(LightningScheduleTest, FirstScheduledBoltStrikesAfterThirtyTicks)
{
    for (const int seed : {1, 2, 99})
    {
        SCOPED_TRACE(seed);
        restart(seed);
        const auto bolts = run(30, false, seed);
        ASSERT_EQ(bolts.size(), 1u);
        EXPECT_EQ(bolts[0].tick, 30);
        EXPECT_TRUE(bolts[0].kind == 0 || bolts[0].kind == 1);
        EXPECT_FLOAT_EQ(bolts[0].intensity, 0.72f) << "1.0, then the tick's first decay";
        EXPECT_GE(schedule->getBolt().seed, 0);
        EXPECT_LT(schedule->getBolt().seed, 100000);
    }
}

TEST_F(LightningScheduleTest, EveryFourthBoltFromTheThirdIsStrongAndWaitsLonger)
{
    for (const int seed : {5, 6, 7})
    {
        SCOPED_TRACE(seed);
        restart(seed);
        const auto bolts = run(6000, false, seed);
        ASSERT_GE(bolts.size(), 20u);
        for (size_t i = 0; i < bolts.size(); ++i)
        {
            const auto& bolt = bolts[i];
            ASSERT_EQ(bolt.count, static_cast<int>(i) + 1);
            // Strong bolts are counts 3, 7, 11 and so on. After one of them the next bolt waits
            // 100 to 179 ticks. After any other bolt it either follows quickly (4 to 7 ticks) or
            // waits 90 to 209.
            const bool strong = bolt.count % 4 == 3;
            EXPECT_EQ(bolt.kind == 2, strong) << "bolt " << bolt.count;
            EXPECT_FLOAT_EQ(bolt.intensity, strong ? 0.84f : 0.72f);
            if (i + 1 == bolts.size())
                break;
            const int gap = bolts[i + 1].tick - bolt.tick;
            if (strong)
                EXPECT_TRUE(gap >= 100 && gap <= 179) << "gap " << gap << " after bolt " << bolt.count;
            else
                EXPECT_TRUE((gap >= 4 && gap <= 7) || (gap >= 90 && gap <= 209))
                    << "gap " << gap << " after bolt " << bolt.count;
        }
    }
}

TEST_F(LightningScheduleTest, KickBoltsFireAtMostOncePerTwelveTicksAndPushTheScheduleBack)
{
    const auto bolts = run(3000, true, 11);
    int kickBolts = 0;
    // Starts far in the past so the first kick bolt always passes the spacing check.
    int lastKick = -1000;
    for (const auto& bolt : bolts)
    {
        if (!bolt.kick)
            continue;
        ++kickBolts;
        EXPECT_GE(bolt.tick - lastKick, 12);
        lastKick = bolt.tick;
        EXPECT_NE(bolt.kind, 2) << "a kick bolt is never strong";
    }
    // With a kick on every other tick and a chance of 0.3, kick bolts come about every 15 ticks.
    EXPECT_GT(kickBolts, 120);
    EXPECT_LT(kickBolts, 230);

    // Right after a kick bolt the next scheduled one is at least 30 ticks away.
    restart(12);
    for (int t = 1; t <= 1000; ++t)
    {
        schedule->tick(true, t % 2 == 0);
        // A cooldown of exactly 12 means a kick bolt fired on this very tick.
        if (schedule->getKickCooldown() == 12)
        {
            EXPECT_GE(schedule->getTicksToNextBolt(), 30) << "tick " << t;
        }
    }
}

TEST_F(LightningScheduleTest, KickBoltsAdvanceTheStrongBoltCount)
{
    const auto bolts = run(3000, true, 21);
    ASSERT_GT(bolts.size(), 20u);
    for (const auto& bolt : bolts)
    {
        // Placeholders and kick bolts are skipped. Scheduled bolts must still keep the count % 4
        // == 3 rule, although kick bolts also raise the count.
        if (!bolt.kick && bolt.kind >= 0)
        {
            EXPECT_EQ(bolt.kind == 2, bolt.count % 4 == 3) << "bolt " << bolt.count;
        }
    }
}

TEST_F(LightningScheduleTest, EyesZapFirstAfter45And70Ticks)
{
    restart(4);
    EXPECT_EQ(ticksUntil([this] { return schedule->getLeftEyeZap() > 0.0f; }), 45);
    // The zap reads 0.93 at the end of the tick that fired it.
    EXPECT_FLOAT_EQ(schedule->getLeftEyeZap(), 0.93f);
    restart(4);
    // The left eye may pull the right one along at 45; the right eye's own first zap is at 70.
    int ownZap = -1;
    for (int t = 1; t <= 70; ++t)
    {
        const float before = schedule->getRightEyeZap();
        schedule->tick(true, false);
        // Rises on ticks 45 and 46 are ignored, as the left eye's zap may pull the right eye up
        // then. Only a later rise is the right eye's own.
        if (t > 46 && schedule->getRightEyeZap() > before)
            ownZap = t;
    }
    EXPECT_EQ(ownZap, 70);
    EXPECT_FLOAT_EQ(schedule->getRightEyeZap(), 0.68f);
}

TEST_F(LightningScheduleTest, WithLightningOffNothingFiresAndNothingIsDrawn)
{
    const auto bolts = run(600, true, 3, false);
    EXPECT_TRUE(bolts.empty());
    EXPECT_EQ(schedule->getLeftEyeZap(), 0.0f);
    EXPECT_EQ(schedule->getRightEyeZap(), 0.0f);
    EXPECT_EQ(schedule->getBolt().intensity, 0.0f);
    EXPECT_EQ(schedule->getTicksToNextBolt(), 30) << "the schedule waits while lightning is off";
    // Matching the next value of a fresh Random(3) shows the schedule drew no numbers in 600
    // ticks.
    EXPECT_EQ(random.nextInt(), juce::Random(3).nextInt()) << "and draws nothing";
}

TEST_F(LightningScheduleTest, TurningLightningOffLetsWhatShowsDecay)
{
    struct Row
    {
        const char* what;
        std::function<bool(const LightningSchedule&)> fired;
        std::function<float(const LightningSchedule&)> value;
        int ticksToZero; // counted from the tick that fired it
    };
    // Each ticksToZero includes the firing tick: 12 for an ordinary bolt, 23 for a strong one and
    // 15 for an eye zap.
    const Row rows[] = {
        {"ordinary bolt",
         [](const LightningSchedule& s) { return s.getBolt().intensity > 0.0f && s.getBolt().kind < 2; },
         [](const LightningSchedule& s) { return s.getBolt().intensity; }, 12},
        {"strong bolt",
         [](const LightningSchedule& s) { return s.getBolt().kind == 2 && s.getBolt().intensity > 0.8f; },
         [](const LightningSchedule& s) { return s.getBolt().intensity; }, 23},
        {"eye zap", [](const LightningSchedule& s) { return s.getLeftEyeZap() > 0.9f; },
         [](const LightningSchedule& s) { return s.getLeftEyeZap(); }, 15},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        restart(8);
        ASSERT_GT(ticksUntil([&] { return row.fired(*schedule); }, true, 2000), 0);

        const int count = schedule->getBoltCount();
        // Once the effect has fired, lightning is off for the counted ticks. Adding 1 includes the
        // firing tick.
        const int rest = ticksUntil([&] { return row.value(*schedule) == 0.0f; }, false);
        EXPECT_EQ(rest + 1, row.ticksToZero);
        // The count is unchanged, so no new bolt fired while lightning was off.
        EXPECT_EQ(schedule->getBoltCount(), count);
        schedule->tick(false, false);
        EXPECT_EQ(row.value(*schedule), 0.0f) << "and it stays there";
    }
}
} // namespace
