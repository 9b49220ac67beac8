/*
 * Drives the editor's hint pill through its five triggers and steps the editor's tick by hand to
 * check text, counts and alpha. A hint fades in over four ticks, holds until its count of ticks
 * runs out, and fades out over nine. Information hints (RATE, SEED) hold 90 ticks and show
 * whatever the settings. Warnings hold 75 and appear only while the touched control has no effect
 * under the current st_rate and st_sketch values; they start fading on the next tick once that
 * condition is gone. Further tests cover repeated touches, repaints, and that a pad stroke still
 * reaches the mascot.
 */
#include "EditorTestFixture.h"

#include "support/ProcessorHarness.h"
#include "support/RepaintRecorder.h"

namespace
{
using Access = JittleEditorTestAccess;
using testing_support::setParameter;

const juce::String rateText = "RATE is the step size for every JITTLE knob";
const juce::String seedText = "SEED picks the pattern for REPEAT, REVERSE, STOP, SCRATCH and GATE";
const juce::String freeWarning = "Set RATE to FREE for this knob to work";
const juce::String padWarning = "SKETCH needs to be above 0 for the pad";
const juce::String modeWarning = "SKETCH needs to be above 0 for MODE";

// freeRate is the st_rate value at which the free knob raises no warning; sixteenthRate and 0 are
// values at which it does.
constexpr int freeRate = 6;
constexpr int sixteenthRate = 2;

class EditorHintTest : public EditorTest
{
protected:
    // The five triggers, as the controls call them on a press, a drag start or a stroke.
    void pressRate() { Access::rateBox(*editor).onPress(); }
    void pressMode() { Access::modeBox(*editor).onPress(); }
    void dragFree() { Access::knobFor(*editor, "st_free_ms").onDragStart(); }
    void dragSeed() { Access::knobFor(*editor, "st_seed").onDragStart(); }
    void drawOnPad() { Access::sketchPad(*editor).onDraw(); }

    HintPill& pill() { return Access::hintPill(*editor); }
    float alpha() { return pill().getAlpha(); }
    // A component keeps its alpha in eight bits.
    void expectAlpha(float expected) { EXPECT_NEAR(alpha(), expected, 1.0f / 255.0f); }

    // One call to tick per step, the same step the fade and count logic run on.
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            editor->tick();
    }

    // Ticks until the pill is fully hidden again; the count of ticks it took.
    int ticksUntilHidden(int limit = 400)
    {
        // Counts from 1, so the result is the tick on which alpha first reads zero; -1 if the pill
        // still shows after limit ticks.
        for (int i = 1; i <= limit; ++i)
        {
            editor->tick();
            if (alpha() == 0.0f)
                return i;
        }
        return -1;
    }
};

TEST_F(EditorHintTest, StartsHiddenAndEmptyAndIgnoresTheMouse)
{
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_TRUE(pill().text.isEmpty());
    bool allowsClick = true, allowsClickOnChildren = true;
    pill().getInterceptsMouseClicks(allowsClick, allowsClickOnChildren);
    EXPECT_FALSE(allowsClick);
    ticks(10);
    EXPECT_EQ(alpha(), 0.0f) << "nothing touched, nothing shows";
}

TEST_F(EditorHintTest, RateShowsItsTextForThreeSecondsWhateverTheSettings)
{
    struct Settings
    {
        float rate;
        float sketch;
    };
    // A fixed rate, a FREE rate and sketch turned up: the RATE hint must not depend on any of
    // them, unlike the warnings.
    for (const auto settings : {Settings{sixteenthRate, 0.0f}, Settings{freeRate, 0.0f}, Settings{0, 1.0f}})
    {
        SCOPED_TRACE(testing::Message() << "rate " << settings.rate << " sketch " << settings.sketch);
        // A fresh editor per row, so no text, count or alpha carries over from the last row.
        reopenEditor();
        setParameter(*processor, "st_rate", settings.rate);
        setParameter(*processor, "st_sketch", settings.sketch);

        pressRate();
        EXPECT_EQ(pill().text, rateText);
        EXPECT_EQ(alpha(), 0.0f) << "showing a hint leaves the fade to the timer";

        // In over four ticks...
        for (float expected : {0.25f, 0.5f, 0.75f, 1.0f})
        {
            editor->tick();
            expectAlpha(expected);
        }
        // ...up for 90 ticks in all, then out over nine.
        ticks(86);
        EXPECT_EQ(alpha(), 1.0f);
        // The count is spent, but the pill stays fully up until the next tick starts the fade-out.
        EXPECT_EQ(Access::hints(*editor).getTicksLeft(), 0);
        editor->tick();
        // The first fade-out step: from 1 down to about 0.88.
        expectAlpha(0.88f);
        // That tick was the first of the nine fade-out ticks, so eight remain.
        EXPECT_EQ(ticksUntilHidden(), 8);
        EXPECT_EQ(pill().text, rateText) << "the text stays in the hidden pill";
    }
}

TEST_F(EditorHintTest, WarningsShowOnlyWhileTheirControlHasNoEffect)
{
    struct Row
    {
        const char* trigger;
        float rate;
        float sketch;
        const char* expectedText; // nullptr: nothing shows
    };
    // The sketch values bracket where each warning stops: 0.001 still warns for MODE and the pad,
    // 0.0011 is enough for MODE, and 0.01 for the pad. Seed always shows its information text.
    const Row rows[] = {
        {"free", sixteenthRate, 0.5f, "Set RATE to FREE for this knob to work"},
        {"free", 0, 0.0f, "Set RATE to FREE for this knob to work"},
        {"free", freeRate, 0.0f, nullptr},
        {"mode", freeRate, 0.0f, "SKETCH needs to be above 0 for MODE"},
        {"mode", sixteenthRate, 0.001f, "SKETCH needs to be above 0 for MODE"},
        {"mode", sixteenthRate, 0.0011f, nullptr},
        {"mode", sixteenthRate, 0.5f, nullptr},
        {"pad", sixteenthRate, 0.0f, "SKETCH needs to be above 0 for the pad"},
        {"pad", sixteenthRate, 0.001f, "SKETCH needs to be above 0 for the pad"},
        {"pad", sixteenthRate, 0.01f, nullptr},
        {"seed", sixteenthRate, 0.0f, "SEED picks the pattern for REPEAT, REVERSE, STOP, SCRATCH and GATE"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.trigger << " rate " << row.rate << " sketch " << row.sketch);
        reopenEditor();
        setParameter(*processor, "st_rate", row.rate);
        setParameter(*processor, "st_sketch", row.sketch);
        const juce::String trigger = row.trigger;
        if (trigger == "free")
            dragFree();
        else if (trigger == "mode")
            pressMode();
        else if (trigger == "pad")
            drawOnPad();
        else
            dragSeed();

        // A touch with nothing to say sets no text and no count, so the pill stays hidden through
        // the next ticks.
        if (row.expectedText == nullptr)
        {
            EXPECT_TRUE(pill().text.isEmpty());
            EXPECT_EQ(Access::hints(*editor).getTicksLeft(), 0);
            ticks(4);
            EXPECT_EQ(alpha(), 0.0f);
            continue;
        }
        EXPECT_EQ(pill().text, juce::String(row.expectedText));
        // Seed's information hint holds 90 ticks; each warning holds 75.
        EXPECT_EQ(Access::hints(*editor).getTicksLeft(), trigger == "seed" ? 90 : 75);
    }
}

TEST_F(EditorHintTest, WarningStaysTwoAndAHalfSecondsThenFades)
{
    setParameter(*processor, "st_rate", sixteenthRate);
    dragFree();
    // As with the rate hint, the 75 ticks include the four-tick fade-in, and the pill is fully up
    // when they end.
    ticks(75);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(Access::hints(*editor).getTicksLeft(), 0);
    // No fade step has run yet, so hiding takes all nine ticks.
    EXPECT_EQ(ticksUntilHidden(), 9);
}

TEST_F(EditorHintTest, AWarningFadesOnTheNextTickOnceItsConditionIsGone)
{
    struct Row
    {
        const char* trigger;
        const char* fixId;
        float fixValue;
    };
    // Each fix removes its warning's condition: FREE for the free knob, and sketch above zero for
    // the pad and MODE.
    for (const auto& row :
         {Row{"free", "st_rate", freeRate}, Row{"pad", "st_sketch", 0.3f}, Row{"mode", "st_sketch", 0.002f}})
    {
        SCOPED_TRACE(row.trigger);
        reopenEditor();
        setParameter(*processor, "st_rate", sixteenthRate);
        setParameter(*processor, "st_sketch", 0.0f);
        const juce::String trigger = row.trigger;
        if (trigger == "free")
            dragFree();
        else if (trigger == "pad")
            drawOnPad();
        else
            pressMode();
        // Ten ticks is past the four-tick fade-in, so the pill is fully up before the fix.
        ticks(10);
        ASSERT_EQ(alpha(), 1.0f);

        setParameter(*processor, row.fixId, row.fixValue);
        editor->tick();
        EXPECT_EQ(Access::hints(*editor).getTicksLeft(), 0) << "the warning is void";
        // The same tick that voids the count also takes the first fade-out step.
        expectAlpha(0.88f);
    }
}

TEST_F(EditorHintTest, RepeatedTouchesRestartTheCountAndANewHintReplacesTheText)
{
    // With sketch at zero, each pad stroke raises the pad warning.
    setParameter(*processor, "st_sketch", 0.0f);

    // Continuous drawing keeps the warning up: every stroke restarts its 75 ticks.
    for (int stroke = 0; stroke < 10; ++stroke)
    {
        drawOnPad();
        EXPECT_EQ(Access::hints(*editor).getTicksLeft(), 75);
        // 60 ticks between strokes is fewer than 75, so the count never runs out and the fade
        // never starts.
        ticks(60);
    }
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(pill().text, padWarning);

    // Seed drags keep the seed text up the same way, replacing the warning.
    for (int drag = 0; drag < 5; ++drag)
    {
        dragSeed();
        EXPECT_EQ(Access::hints(*editor).getTicksLeft(), 90);
        EXPECT_TRUE(Access::hints(*editor).getWarningId().isEmpty()) << "information, not a warning";
        // 80 ticks between drags stays under seed's 90.
        ticks(80);
    }
    EXPECT_EQ(pill().text, seedText);
    EXPECT_EQ(alpha(), 1.0f);
}

TEST_F(EditorHintTest, OnlyANewTextRepaintsThePill)
{
    editor->setVisible(true);
    // The pill's bounds mapped into the editor's coordinates, where the recorded repaint areas are
    // compared.
    const auto pillArea = editor->getLocalArea(&pill(), pill().getLocalBounds());
    setParameter(*processor, "st_sketch", 0.0f);

    auto first = testing_support::recordRepaints(*editor, [this] { drawOnPad(); });
    EXPECT_TRUE(first.containsRectangle(pillArea));
    ticks(5);
    // Same warning text five ticks later: the count restarts, but nothing is repainted.
    auto again = testing_support::recordRepaints(*editor, [this] { drawOnPad(); });
    EXPECT_TRUE(again.isEmpty()) << "the same text again only restarts the count";
    EXPECT_EQ(Access::hints(*editor).getTicksLeft(), 75);
    // A different text does repaint the pill.
    auto other = testing_support::recordRepaints(*editor, [this] { pressRate(); });
    EXPECT_TRUE(other.containsRectangle(pillArea));
}

TEST_F(EditorHintTest, ATouchWithNothingToSayLeavesTheShowingHintAlone)
{
    // With rate FREE and sketch above zero, the mode, free and pad touches below have nothing to
    // warn about.
    setParameter(*processor, "st_sketch", 0.5f);
    setParameter(*processor, "st_rate", freeRate);
    pressRate();
    ticks(20);
    pressMode();
    dragFree();
    drawOnPad();
    EXPECT_EQ(pill().text, rateText);
    // 90 minus the 20 ticks since the press: the silent touches neither restart nor clear the
    // count.
    EXPECT_EQ(Access::hints(*editor).getTicksLeft(), 70);
}

TEST_F(EditorHintTest, ThePadStrokeStillFeedsTheMascotAfterTheHint)
{
    // The hint wraps the mascot's sketch hold: one stroke does both.
    setParameter(*processor, "st_sketch", 0.0f);
    drawOnPad();
    EXPECT_EQ(pill().text, padWarning);
    // One tick lets the mascot take up the stroke's sketch hold.
    editor->tick();
    EXPECT_GT(Access::mascot(*editor).getState().sketchLevel, 0.0f);
}
} // namespace
