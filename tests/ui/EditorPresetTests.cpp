#include "EditorTestFixture.h"

#include "support/ProcessorHarness.h"

// The window's side of the preset bar: the pill sits in the window, each tick brings it up to date,
// and the knobs return to the current preset's values.
namespace
{
using Access = JittleEditorTestAccess;
using EditorPresetTest = EditorTest;

TEST_F(EditorPresetTest, PillInTheWindowStepsThePresetsAndFollowsThemOnEachTick)
{
    auto& pill = Access::presetPill(*editor);
    ASSERT_EQ(pill.getParentComponent(), editor.get());

    pill.onNext();
    EXPECT_EQ(processor->presets.getPresetName(), "Half Time");
    EXPECT_EQ(pill.name, "HALF TIME");

    testing_support::setParameter(*processor, "jt_half", 0.2f);
    editor->tick();
    EXPECT_FALSE(pill.matchesPreset);

    // A preset loaded by the host shows on the next tick.
    ASSERT_TRUE(processor->presets.loadPreset(factoryFile("Jet Wash"), true));
    EXPECT_EQ(pill.name, "HALF TIME");
    editor->tick();
    EXPECT_EQ(pill.name, "JET WASH");
    EXPECT_TRUE(pill.matchesPreset);
}

TEST_F(EditorPresetTest, SavingThroughTheBarMakesTheSavedValuesTheKnobsReturnValues)
{
    testing_support::setParameter(*processor, "jt_drive", 0.3f);
    editor->getPresetBar().handleSaveDialogResult(1, "Wobble");
    ASSERT_TRUE(userFile("Wobble").existsAsFile());
    EXPECT_NEAR(
        dynamic_cast<juce::Slider&>(Access::controlFor(*editor, "jt_drive")).getDoubleClickReturnValue(), 0.3,
        1e-6);
}

TEST_F(EditorPresetTest, DoubleClickValuesFollowTheLoadedPreset)
{
    struct Row
    {
        const char* id;
        double value;
    };
    const Row standBack[] = {{"jt_repeat", 0.7}, {"st_seed", 1337}, {"st_free_ms", 125}, {"jt_half", 0},
                             {"mix", 1},         {"gain", 0},       {"jt_pan", 0.5}};
    ASSERT_TRUE(processor->presets.loadPreset(factoryFile("Stand Back"), true));
    editor->tick();
    for (const auto& row : standBack)
    {
        auto& knob = dynamic_cast<juce::Slider&>(Access::controlFor(*editor, row.id));
        EXPECT_TRUE(knob.isDoubleClickReturnEnabled()) << row.id;
        EXPECT_NEAR(knob.getDoubleClickReturnValue(), row.value, 1e-6) << row.id;
    }

    // An Alt-click returns the knob to the preset's value, not to the default.
    auto& repeat = dynamic_cast<juce::Slider&>(Access::controlFor(*editor, "jt_repeat"));
    repeat.setValue(0.2, juce::sendNotificationSync);
    repeat.mouseDown(testing_support::mouseEvent(
        repeat, {20.0f, 20.0f}, testing_support::leftButton(juce::ModifierKeys::altModifier)));
    repeat.mouseUp(testing_support::mouseEvent(repeat, {20.0f, 20.0f},
                                               testing_support::leftButton(juce::ModifierKeys::altModifier)));
    EXPECT_NEAR(value("jt_repeat"), 0.7f, 1e-6);

    editor->getPresetBar().step(-1); // "Sketchy", then its values are the knobs' return values
    EXPECT_NEAR(
        dynamic_cast<juce::Slider&>(Access::controlFor(*editor, "jt_repeat")).getDoubleClickReturnValue(),
        0.0, 1e-6);
    EXPECT_NEAR(
        dynamic_cast<juce::Slider&>(Access::controlFor(*editor, "st_sketch")).getDoubleClickReturnValue(),
        1.0, 1e-6);
}
} // namespace
