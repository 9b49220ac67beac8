#include "EditorTestFixture.h"

#include <vector>

namespace
{
using Access = JittleEditorTestAccess;

// One bolt as the tick that fired it left it.
struct Bolt
{
    int tick;
    int count; // the editor's bolt count after it
    int kind;
    float intensity;
    bool kick;
};

class EditorLightningTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        processor->lightning.store(true);
    }

public:
    SectionPanel& panel() { return Access::panel(*editor); }
    ZappyMascot& mascot() { return Access::mascot(*editor); }

protected:
    // Runs ticks and records every bolt; `kicks` jumps the activity on every other tick.
    std::vector<Bolt> run(int tickCount, bool kicks, int seed)
    {
        Access::animRandom(*editor).setSeed(seed);
        std::vector<Bolt> bolts;
        for (int t = 1; t <= tickCount; ++t)
        {
            if (kicks)
                processor->activityLevel.store(t % 2 == 0 ? 1.0f : 0.0f);
            const int before = Access::boltCount(*editor);
            editor->tick();
            const int after = Access::boltCount(*editor);
            if (after == before)
                continue;
            EXPECT_LE(after - before, 2) << "one scheduled and one kick bolt at most";
            if (after - before == 2)
                bolts.push_back({t, before + 1, -1, 0.0f, false}); // a scheduled bolt and a kick bolt at once
            bolts.push_back(
                {t, after, panel().boltKind, panel().boltIntensity, Access::boltCooldown(*editor) == 12});
        }
        return bolts;
    }

    int ticksUntil(const std::function<bool()>& condition, int limit = 100)
    {
        for (int t = 1; t <= limit; ++t)
        {
            editor->tick();
            if (condition())
                return t;
        }
        return -1;
    }
};

TEST_F(EditorLightningTest, FirstScheduledBoltStrikesTheMascotAfterThirtyTicks)
{
    for (const int seed : {1, 2, 99})
    {
        SCOPED_TRACE(seed);
        reopenEditor();
        const auto bolts = run(30, false, seed);
        ASSERT_EQ(bolts.size(), 1u);
        EXPECT_EQ(bolts[0].tick, 30);
        EXPECT_TRUE(bolts[0].kind == 0 || bolts[0].kind == 1);
        EXPECT_FLOAT_EQ(bolts[0].intensity, 0.72f) << "1.0, then the tick's first decay";
        EXPECT_EQ(panel().boltTarget, juce::Rectangle<float>(193.0f, 32.0f, 144.0f, 144.0f))
            << "the mascot's bounds in the panel";
    }
}

TEST_F(EditorLightningTest, EveryFourthBoltFromTheThirdIsStrongAndWaitsLonger)
{
    for (const int seed : {5, 6, 7})
    {
        SCOPED_TRACE(seed);
        reopenEditor();
        const auto bolts = run(6000, false, seed);
        ASSERT_GE(bolts.size(), 20u);
        for (size_t i = 0; i < bolts.size(); ++i)
        {
            const auto& bolt = bolts[i];
            ASSERT_EQ(bolt.count, static_cast<int>(i) + 1);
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

TEST_F(EditorLightningTest, KickBoltsFireAtMostOncePerTwelveTicksAndPushTheScheduleBack)
{
    const auto bolts = run(3000, true, 11);
    int kickBolts = 0;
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
    reopenEditor();
    Access::animRandom(*editor).setSeed(12);
    for (int t = 1; t <= 1000; ++t)
    {
        processor->activityLevel.store(t % 2 == 0 ? 1.0f : 0.0f);
        editor->tick();
        if (Access::boltCooldown(*editor) == 12)
        {
            EXPECT_GE(Access::boltTicks(*editor), 30) << "tick " << t;
        }
    }
}

TEST_F(EditorLightningTest, KickBoltsAdvanceTheStrongBoltCount)
{
    const auto bolts = run(3000, true, 21);
    ASSERT_GT(bolts.size(), 20u);
    for (const auto& bolt : bolts)
    {
        if (!bolt.kick && bolt.kind >= 0)
        {
            EXPECT_EQ(bolt.kind == 2, bolt.count % 4 == 3) << "bolt " << bolt.count;
        }
    }
}

TEST_F(EditorLightningTest, EyesZapFirstAfter45And70Ticks)
{
    Access::animRandom(*editor).setSeed(4);
    EXPECT_EQ(ticksUntil([this] { return mascot().leftEyeZap > 0.0f; }), 45);
    EXPECT_FLOAT_EQ(mascot().leftEyeZap, 0.93f);
    reopenEditor();
    Access::animRandom(*editor).setSeed(4);
    // The left eye may pull the right one along at 45; the right eye's own first zap is at 70.
    int ownZap = -1;
    for (int t = 1; t <= 70; ++t)
    {
        const float before = mascot().rightEyeZap;
        editor->tick();
        if (t > 46 && mascot().rightEyeZap > before)
            ownZap = t;
    }
    EXPECT_EQ(ownZap, 70);
    EXPECT_FLOAT_EQ(mascot().rightEyeZap, 0.68f);
}

TEST_F(EditorLightningTest, WithLightningOffNothingNewFires)
{
    processor->lightning.store(false);
    reopenEditor();
    const auto bolts = run(600, true, 3);
    EXPECT_TRUE(bolts.empty());
    EXPECT_EQ(mascot().leftEyeZap, 0.0f);
    EXPECT_EQ(mascot().rightEyeZap, 0.0f);
    EXPECT_EQ(panel().boltIntensity, 0.0f);
}

TEST_F(EditorLightningTest, TurningLightningOffLetsWhatShowsDecay)
{
    struct Row
    {
        const char* what;
        std::function<bool(EditorLightningTest&)> fired;
        std::function<float(EditorLightningTest&)> value;
        int ticksToZero; // counted from the tick that fired it
    };
    const Row rows[] = {
        {"ordinary bolt",
         [](EditorLightningTest& t) { return t.panel().boltIntensity > 0.0f && t.panel().boltKind < 2; },
         [](EditorLightningTest& t) { return t.panel().boltIntensity; }, 12},
        {"strong bolt",
         [](EditorLightningTest& t) { return t.panel().boltKind == 2 && t.panel().boltIntensity > 0.8f; },
         [](EditorLightningTest& t) { return t.panel().boltIntensity; }, 23},
        {"eye zap", [](EditorLightningTest& t) { return t.mascot().leftEyeZap > 0.9f; },
         [](EditorLightningTest& t) { return t.mascot().leftEyeZap; }, 15},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        reopenEditor();
        processor->lightning.store(true);
        Access::animRandom(*editor).setSeed(8);
        ASSERT_GT(ticksUntil([&] { return row.fired(*this); }, 2000), 0);

        processor->lightning.store(false);
        const int count = Access::boltCount(*editor);
        const int rest = ticksUntil([&] { return row.value(*this) == 0.0f; });
        EXPECT_EQ(rest + 1, row.ticksToZero);
        EXPECT_EQ(Access::boltCount(*editor), count);
        editor->tick();
        EXPECT_EQ(row.value(*this), 0.0f) << "and it stays there";
    }
}
} // namespace
