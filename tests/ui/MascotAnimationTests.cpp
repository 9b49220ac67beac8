/*
 * Tests for MascotAnimation, which turns per-tick inputs (effect amounts, activity, the sketch
 * step) and held words into a ZappyMascot::State of levels, flashes and pulses. A tick is two
 * calls: follow takes the inputs and returns whether the activity kicked, then settle. The
 * fixture's tick runs both calls with nothing in between. Whether the animation drew from the
 * shared juce::Random is checked by comparing its next value with a fresh generator on the same
 * seed.
 */
#include "ui/editor/MascotAnimation.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using State = ZappyMascot::State;
using Level = float State::*;

class MascotAnimationTest : public ::testing::Test
{
protected:
    // One tick with nothing firing between the halves, as with lightning off.
    bool tick(const MascotAnimation::Inputs& inputs = {})
    {
        const bool kick = animation.follow(inputs);
        animation.settle();
        return kick;
    }

    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            tick();
    }

    const State& state() const { return animation.getState(); }

    juce::Random random{7};
    // `random` is declared first, so it exists when the animation is built from it.
    MascotAnimation animation{random};
};

TEST_F(MascotAnimationTest, FollowsTheLargerAmountsAndSmoothsTheActivity)
{
    MascotAnimation::Inputs inputs;
    inputs.stop = 0.2f;
    inputs.repeat = 0.7f;
    inputs.scratch = 0.9f;
    inputs.liquid = 0.1f;
    inputs.activity = 1.0f;
    EXPECT_TRUE(tick(inputs)) << "a jump of more than 0.25 kicks";
    // Each amount is the larger of its pair: stop or repeat, and scratch or liquid.
    EXPECT_FLOAT_EQ(state().stopRepeatAmount, 0.7f);
    EXPECT_FLOAT_EQ(state().scratchLiquidAmount, 0.9f);
    // Activity moves 0.3 of the way to its input each tick: 0 + 0.3 × 1 = 0.3, then 0.3 + 0.3 ×
    // 0.7 = 0.51. animTime advances 1/30 per tick.
    EXPECT_FLOAT_EQ(state().activity, 0.3f);
    EXPECT_FALSE(tick(inputs));
    EXPECT_FLOAT_EQ(state().activity, 0.51f);
    EXPECT_NEAR(state().animTime, 2.0 / 30.0, 1e-12);
}

TEST_F(MascotAnimationTest, ActivityKicksOnJumpsAboveAQuarterAndOnEveryNewStep)
{
    struct Row
    {
        float activity;
        int step;
        bool kick;
        float stepPulse; // after the tick's decay
    };
    // In order, each row one tick after the one before.
    const Row rows[] = {
        {0.25f, -1, false, 0.0f}, // a jump of exactly 0.25 is none
        {0.6f, -1, true, 0.0f},   {0.6f, 5, true, 0.8f},
        {0.6f, 5, false, 0.64f},  {0.0f, -1, false, 0.512f}, // no step is no new step
        {0.0f, 5, true, 0.8f},                               // back from no step is a new one
        {0.0f, 6, true, 0.8f},
    };
    int index = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(index++);
        MascotAnimation::Inputs inputs;
        inputs.activity = row.activity;
        inputs.sketchStep = row.step;
        EXPECT_EQ(tick(inputs), row.kick);
        EXPECT_FLOAT_EQ(state().stepPulse, row.stepPulse);
    }
}

TEST_F(MascotAnimationTest, ReverseMakesNewStepsGlitchAndDrawsOnlyThen)
{
    for (const float reverse : {0.0f, 1.0f})
    {
        SCOPED_TRACE(reverse);
        random.setSeed(7);
        int glitches = 0;
        for (int step = 0; step < 200; ++step)
        {
            MascotAnimation::Inputs inputs;
            inputs.reverse = reverse;
            inputs.sketchStep = step % 16;
            tick(inputs);
            if (state().glitchFlash > 0.87f) // 1.0 less the tick's 0.12 decay
                ++glitches;
        }
        if (reverse == 0.0f)
        {
            EXPECT_EQ(glitches, 0);
            // Matching a fresh Random(7) shows no number was drawn while REVERSE was 0.
            EXPECT_EQ(random.nextInt(), juce::Random(7).nextInt()) << "no draw without REVERSE";
        }
        else
            EXPECT_NEAR(glitches, 170, 25); // 0.85 per step
    }
}

TEST_F(MascotAnimationTest, AHeldWordRaisesItsLevelAndTheReleaseBouncesAndFallsBack)
{
    struct Row
    {
        const char* word;
        Level level; // nullptr: the word acts through a flash only
        float coefficient;
        int ticksBelowFivePercent; // after release, from a level held near 1
    };
    // 0.9^n < 0.05 from n = 29; 0.7^n < 0.05 from n = 9.
    const Row rows[] = {
        {"WARP", &State::warpLevel, 0.1f, 29},
        {"CHAOS", &State::chaosLevel, 0.3f, 9},
        {"RING", &State::ringLevel, 0.3f, 9},
        {"COMB", &State::combLevel, 0.3f, 9},
        {"FORMANT", &State::formantLevel, 0.3f, 9},
        {"CRUSH", &State::crushLevel, 0.3f, 9},
        {"GRAIN", &State::grainLevel, 0.3f, 9},
        {"SKETCH", &State::sketchLevel, 0.3f, 9},
        {"GATE", nullptr, 0.0f, 0},
        {"GLITCH", nullptr, 0.0f, 0},
    };
    const Level allLevels[] = {&State::crushLevel, &State::warpLevel,    &State::combLevel,
                               &State::grainLevel, &State::formantLevel, &State::ringLevel,
                               &State::chaosLevel, &State::sketchLevel};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.word);
        // Each word gets a fresh animation, so no level carries over from the previous row.
        MascotAnimation fresh(random);
        fresh.startWord(row.word);
        EXPECT_EQ(fresh.getWord(), row.word);
        fresh.follow({});
        fresh.settle();
        EXPECT_FLOAT_EQ(fresh.getState().wordActive, 0.35f);
        for (const auto level : allLevels)
            EXPECT_FLOAT_EQ(fresh.getState().*level, level == row.level ? row.coefficient : 0.0f);
        for (int t = 0; t < 200; ++t)
        {
            fresh.follow({});
            fresh.settle();
        }
        if (row.level != nullptr)
        {
            ASSERT_GT(fresh.getState().*row.level, 0.9999f);
        }

        fresh.endWord();
        EXPECT_TRUE(fresh.getWord().isEmpty());
        // endWord sets releaseBounce and gateFlash to 1 at once. One tick brings them to 0.74 and
        // 0.86.
        EXPECT_EQ(fresh.getState().releaseBounce, 1.0f);
        EXPECT_EQ(fresh.getState().gateFlash, 1.0f);
        fresh.follow({});
        fresh.settle();
        EXPECT_FLOAT_EQ(fresh.getState().releaseBounce, 0.74f);
        EXPECT_FLOAT_EQ(fresh.getState().gateFlash, 0.86f);
        if (row.level == nullptr)
            continue;
        // Starts at 1 to count the tick already run after the release.
        int fallTicks = 1;
        while (fresh.getState().*row.level >= 0.05f && fallTicks < 100)
        {
            fresh.follow({});
            fresh.settle();
            ++fallTicks;
        }
        EXPECT_EQ(fallTicks, row.ticksBelowFivePercent);
    }
}

TEST_F(MascotAnimationTest, HeldGateBlinksOnTicks14To19And34To39)
{
    animation.startWord("GATE");
    std::set<int> blinks;
    for (int tickIndex = 1; tickIndex <= 40; ++tickIndex)
    {
        tick();
        // Exactly 0.86 is a flash of 1 after one tick's decay, so it marks a blink started on this
        // tick.
        if (state().gateFlash == 0.86f)
            blinks.insert(tickIndex);
        else
            EXPECT_LT(state().gateFlash, 0.86f);
    }
    EXPECT_EQ(blinks, (std::set<int>{14, 15, 16, 17, 18, 19, 34, 35, 36, 37, 38, 39}));
}

TEST_F(MascotAnimationTest, SketchLevelRisesFor17TicksAfterTheLastDrawing)
{
    // The hold counts down before the level moves, so it rises on 17 ticks and falls from the 18th.
    animation.holdSketch();
    float previous = 0.0f;
    for (int tickIndex = 1; tickIndex <= 17; ++tickIndex)
    {
        tick();
        EXPECT_GT(state().sketchLevel, previous) << "tick " << tickIndex;
        previous = state().sketchLevel;
    }
    tick();
    EXPECT_LT(state().sketchLevel, previous);
}

TEST_F(MascotAnimationTest, HeldGlitchFlashesOnItsOwnOnceTheLastFlashHasFaded)
{
    animation.startWord("GLITCH");
    int flashes = 0;
    for (int tickIndex = 0; tickIndex < 300; ++tickIndex)
    {
        const float before = state().glitchFlash;
        tick();
        if (state().glitchFlash > before)
        {
            ++flashes;
            // The flash must have decayed to 0.05 or below before a new one may start.
            EXPECT_LE(before - 0.12f, 0.05f) << "a glitch waits until the last one has faded";
        }
    }
    // A chance of 0.25 per tick once faded: a flash about every 11 ticks.
    EXPECT_GT(flashes, 15);
    EXPECT_LT(flashes, 45);
}
} // namespace
