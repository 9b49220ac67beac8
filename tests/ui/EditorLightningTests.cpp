#include "EditorTestFixture.h"

namespace
{
using Access = JittleEditorTestAccess;

// The window shows what the lightning schedule fires: the bolt on the panel, aimed at the mascot,
// and the zaps in the mascot's eyes. When things fire is the schedule's own business.
class EditorLightningTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        processor->lightning.store(true);
    }

    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            editor->tick();
    }

    const SectionPanel::State& panel() { return Access::panel(*editor).getState(); }
    const ZappyMascot::State& mascot() { return Access::mascot(*editor).getState(); }
    const LightningSchedule& schedule() { return Access::lightning(*editor); }
};

TEST_F(EditorLightningTest, TheFirstBoltStrikesTheMascotAfterThirtyTicks)
{
    editor->seedAnimation(1);
    ticks(29);
    EXPECT_EQ(panel().boltIntensity, 0.0f);
    editor->tick();
    EXPECT_FLOAT_EQ(panel().boltIntensity, 0.72f) << "1.0, then the tick's first decay";
    EXPECT_EQ(panel().boltSeed, schedule().getBolt().seed);
    EXPECT_EQ(panel().boltKind, schedule().getBolt().kind);
    EXPECT_EQ(panel().boltTarget, juce::Rectangle<float>(193.0f, 32.0f, 144.0f, 144.0f))
        << "the mascot's bounds in the panel";
}

TEST_F(EditorLightningTest, TheMascotsEyesShowTheZaps)
{
    editor->seedAnimation(4);
    ticks(44);
    EXPECT_EQ(mascot().leftEyeZap, 0.0f);
    editor->tick();
    EXPECT_FLOAT_EQ(mascot().leftEyeZap, 0.93f);
    EXPECT_EQ(mascot().rightEyeZap, schedule().getRightEyeZap());
}

TEST_F(EditorLightningTest, JumpsOfTheEnginesActivityFireKickBolts)
{
    editor->seedAnimation(11);
    int kickBolts = 0;
    for (int t = 1; t <= 600; ++t)
    {
        processor->activityLevel.store(t % 2 == 0 ? 1.0f : 0.0f);
        const int before = schedule().getBoltCount();
        editor->tick();
        if (schedule().getBoltCount() > before && schedule().getKickCooldown() == 12)
            ++kickBolts;
    }
    // A kick on every other tick at a chance of 0.3 fires a kick bolt about every 15 ticks.
    EXPECT_GT(kickBolts, 20);
}

TEST_F(EditorLightningTest, WithLightningOffNothingShows)
{
    processor->lightning.store(false);
    reopenEditor();
    for (int t = 1; t <= 600; ++t)
    {
        processor->activityLevel.store(t % 2 == 0 ? 1.0f : 0.0f);
        editor->tick();
    }
    EXPECT_EQ(schedule().getBoltCount(), 0);
    EXPECT_EQ(panel().boltIntensity, 0.0f);
    EXPECT_EQ(mascot().leftEyeZap, 0.0f);
    EXPECT_EQ(mascot().rightEyeZap, 0.0f);
}
} // namespace
