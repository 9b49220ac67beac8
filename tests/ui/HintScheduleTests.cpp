/*
 * Tests for HintSchedule, which turns a touched control ID and the current settings (whether RATE
 * is free, and the SKETCH amount) into a hint text, a warning ID and a fading alpha. touch chooses
 * the text and how many ticks it stays. Each tick moves the fade and counts those ticks down. A
 * warning whose condition is met by the settings passed to tick starts fading out on that same
 * tick.
 */
#include "ui/editor/HintSchedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The expected texts are written out in full so that any change to a hint string fails these
// tests.
const juce::String rateText = "RATE is the step size for every JITTLE knob";
const juce::String seedText = "SEED picks the pattern for REPEAT, REVERSE, STOP, SCRATCH and GATE";
const juce::String freeWarning = "Set RATE to FREE for this knob to work";
const juce::String padWarning = "SKETCH needs to be above 0 for the pad";
const juce::String modeWarning = "SKETCH needs to be above 0 for MODE";

using Settings = HintSchedule::Settings;

TEST(HintSchedule, ATouchShowsTheControlsTextOrItsWarningForItsTime)
{
    struct Row
    {
        const char* id;
        Settings settings;
        juce::String text; // empty: the touch has nothing to say
        int ticks;
        bool warning;
    };
    // Plain hints last 90 ticks and warnings 75. A warning appears only while its control cannot
    // work: FREE ms with RATE not free, and MODE or the pad with SKETCH at 0.001 or below. Touches
    // with nothing to say, such as jt_repeat or a sketch of 0.01, set nothing.
    const Row rows[] = {
        {"st_rate", {false, 0.0f}, rateText, 90, false},
        {"st_rate", {true, 1.0f}, rateText, 90, false},
        {"st_seed", {false, 0.0f}, seedText, 90, false},
        {"st_free_ms", {false, 0.5f}, freeWarning, 75, true},
        {"st_free_ms", {true, 0.0f}, {}, 0, false},
        {"st_sketch_mode", {true, 0.001f}, modeWarning, 75, true},
        {"st_sketch_mode", {false, 0.0011f}, {}, 0, false},
        {"st_skpad", {false, 0.0f}, padWarning, 75, true},
        {"st_skpad", {false, 0.001f}, padWarning, 75, true},
        {"st_skpad", {false, 0.01f}, {}, 0, false},
        {"jt_repeat", {false, 0.0f}, {}, 0, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.id << " free " << row.settings.rateIsFree << " sketch "
                                        << row.settings.sketchAmount);
        HintSchedule hints;
        hints.touch(row.id, row.settings);
        EXPECT_EQ(hints.getText(), row.text);
        EXPECT_EQ(hints.getTicksLeft(), row.ticks);
        EXPECT_EQ(hints.getWarningId(), row.warning ? juce::String(row.id) : juce::String());
        EXPECT_EQ(hints.getAlpha(), 0.0f) << "the fade is the ticks' business";
    }
}

TEST(HintSchedule, TheTextFadesInOverFourTicksStaysThenFadesOutOverNine)
{
    HintSchedule hints;
    const Settings settings{false, 0.0f};
    hints.touch("st_rate", settings);
    std::vector<float> alphas;
    for (int t = 0; t < 99; ++t)
    {
        // tick reports whether anything changed. It may report no change only once the fade-in is
        // done and the alpha holds at 1.
        EXPECT_TRUE(hints.tick(settings) || (alphas.size() >= 4 && hints.getAlpha() == 1.0f)) << "tick " << t;
        alphas.push_back(hints.getAlpha());
    }
    // The fade-in rises 0.25 per tick, reaching full on the 4th. The fade-out falls 0.12 per tick:
    // 0.88 after the first, 0.04 after the eighth, and clamped to 0 on the ninth.
    EXPECT_FLOAT_EQ(alphas[0], 0.25f);
    EXPECT_FLOAT_EQ(alphas[3], 1.0f);
    EXPECT_EQ(alphas[89], 1.0f) << "up for 90 ticks in all";
    EXPECT_FLOAT_EQ(alphas[90], 0.88f);
    EXPECT_GT(alphas[97], 0.0f);
    EXPECT_EQ(alphas[98], 0.0f);
    EXPECT_FALSE(hints.tick(settings)) << "a hidden pill stays as it is";
    EXPECT_EQ(hints.getText(), rateText) << "the text stays in the hidden pill";
}

TEST(HintSchedule, AWarningGoesOnTheNextTickOnceItsControlWorks)
{
    struct Row
    {
        const char* id;
        Settings fixed;
    };
    for (const auto& row : {Row{"st_free_ms", {true, 0.0f}}, Row{"st_skpad", {false, 0.3f}},
                            Row{"st_sketch_mode", {false, 0.002f}}})
    {
        SCOPED_TRACE(row.id);
        HintSchedule hints;
        const Settings broken{false, 0.0f};
        hints.touch(row.id, broken);
        for (int t = 0; t < 10; ++t)
            hints.tick(broken);
        ASSERT_EQ(hints.getAlpha(), 1.0f);
        // Ten ticks into a 75-tick warning, 65 remain.
        EXPECT_EQ(hints.getTicksLeft(), 65);

        // Passing settings under which the control works zeroes the remaining ticks and starts the
        // fade-out in the same tick.
        EXPECT_TRUE(hints.tick(row.fixed));
        EXPECT_EQ(hints.getTicksLeft(), 0);
        EXPECT_FLOAT_EQ(hints.getAlpha(), 0.88f);
    }
}

TEST(HintSchedule, ATouchWithNothingToSayLeavesTheShowingHintAlone)
{
    HintSchedule hints;
    const Settings settings{true, 0.5f};
    hints.touch("st_seed", settings);
    for (int t = 0; t < 20; ++t)
        hints.tick(settings);
    // With RATE free and SKETCH at 0.5, none of these touches has anything to say. The seed hint
    // therefore keeps its 90 − 20 = 70 ticks.
    for (const char* id : {"st_free_ms", "st_skpad", "st_sketch_mode", "jt_half"})
        hints.touch(id, settings);
    EXPECT_EQ(hints.getText(), seedText);
    EXPECT_EQ(hints.getTicksLeft(), 70);
}
} // namespace
