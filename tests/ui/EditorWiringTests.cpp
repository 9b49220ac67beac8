/*
 * Checks both directions of the wiring between the editor's controls and the processor's
 * parameters. A value the host sets moves the control at once and its value label on the next
 * tick, while a control moved as a user would moves it moves the parameter. GestureCounter listens
 * on the processor and counts one parameter's gesture begins, gesture ends and value changes, so
 * tests can see how many host gestures a click or a reset produces. Further tests cover the combo
 * box items, the bypass, On and lightning pills, the INIT reset menu opened by right- or
 * Ctrl-click, and the value readout's text.
 */
#include "EditorTestFixture.h"

#include "processor/FiniteValueParameter.h"
#include "support/MessagePump.h"
#include "support/ProcessorHarness.h"
#include "ui/editor/ValueReadout.h"

namespace
{
using Access = JittleEditorTestAccess;

// Counts the host-facing gestures and value changes of one parameter.
struct GestureCounter : juce::AudioProcessorListener
{
    explicit GestureCounter(int index) : parameterIndex(index) {}

    // Listener callbacks name parameters by their processor-wide index, so only calls for
    // parameterIndex are counted.
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override
    {
        if (index == parameterIndex)
            ++changes;
    }
    // Required by the listener interface; processor-wide changes are not counted.
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        if (index == parameterIndex)
            ++begins;
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        if (index == parameterIndex)
            ++ends;
    }

    int parameterIndex;
    int begins = 0, ends = 0, changes = 0;
};

class EditorWiringTest : public EditorTest
{
protected:
    // Moves the control as a user would; the attachment passes it on to the parameter.
    void moveControl(const juce::String& id, double realValue)
    {
        auto& control = Access::controlFor(*editor, id);
        if (auto* box = dynamic_cast<juce::ComboBox*>(&control))
            box->setSelectedId(static_cast<int>(realValue) + 1, juce::sendNotificationSync);
        else
            dynamic_cast<juce::Slider&>(control).setValue(realValue, juce::sendNotificationSync);
    }

    juce::String labelText(const juce::String& id) { return Access::valueLabelFor(*editor, id).getText(); }

    int parameterIndex(const juce::String& id)
    {
        // The index that the listener callbacks report for this parameter.
        return processor->apvts.getParameter(id)->getParameterIndex();
    }
};

// One row per panel control: a value the host sets and the label it must show, then a value the
// user moves to and its label.
struct ControlRow
{
    const char* id;
    double fromHost;
    const char* hostLabel;
    double fromUser;
    const char* userLabel;
};

// Values are in each parameter's own units; for example, 124.6 ms shows as 125 ms, and choice 6 of
// st_rate shows as FREE.
const ControlRow controlRows[] = {
    {"st_rate", 6, "FREE", 2, "1/16"},          {"st_free_ms", 124.6, "125 ms", 333.3, "333 ms"},
    {"st_seed", 4711, "4711", 12, "12"},        {"jt_half", 0.456, "46 %", 0.2, "20 %"},
    {"jt_repeat", 0.75, "75 %", 0.1, "10 %"},   {"jt_reverse", 0.3, "30 %", 1.0, "100 %"},
    {"jt_stop", 0.6, "60 %", 0.05, "5 %"},      {"jt_scratch", 0.7, "70 %", 0.333, "33 %"},
    {"jt_gate", 1.0, "100 %", 0.5, "50 %"},     {"jt_pump", 0.8, "80 %", 0.25, "25 %"},
    {"jt_filter", 0.85, "85 %", 0.4, "40 %"},   {"jt_drive", 0.7, "70 %", 0.9, "90 %"},
    {"jt_liquid", 0.8, "80 %", 0.12, "12 %"},   {"jt_pan", 0.4, "40 %", 0.66, "66 %"},
    {"st_sketch", 1.0, "100 %", 0.454, "45 %"}, {"st_sketch_mode", 2, "FILTER", 1, "VOL"},
    {"mix", 0.5, "50 %", 0.0, "0 %"},           {"gain", -3.0, "-3.0 dB", 6.4, "6.4 dB"},
};

TEST_F(EditorWiringTest, EveryControlFollowsItsParameterAndMovesIt)
{
    // A panel parameter that has no row here fails this count.
    ASSERT_EQ(std::size(controlRows), static_cast<size_t>(controlParameterIds().size()));
    for (const auto& row : controlRows)
    {
        SCOPED_TRACE(row.id);
        testing_support::setParameter(*processor, row.id, static_cast<float>(row.fromHost));
        // The control follows a host change at once, but its label changes only on the next tick.
        EXPECT_NEAR(controlValue(row.id), row.fromHost, 1e-4);
        editor->tick();
        EXPECT_EQ(labelText(row.id), row.hostLabel);

        moveControl(row.id, row.fromUser);
        EXPECT_NEAR(value(row.id), row.fromUser, 1e-4);
        editor->tick();
        EXPECT_EQ(labelText(row.id), row.userLabel);
    }
}

TEST_F(EditorWiringTest, ComboBoxItemsAreTheParametersChoices)
{
    for (const char* id : {"st_rate", "st_sketch_mode"})
    {
        auto& box = dynamic_cast<juce::ComboBox&>(Access::controlFor(*editor, id));
        auto* choice = parameterOfKind<juce::AudioParameterChoice>(processor->apvts.getParameter(id));
        ASSERT_NE(choice, nullptr);
        ASSERT_EQ(box.getNumItems(), choice->choices.size()) << id;
        for (int i = 0; i < box.getNumItems(); ++i)
        {
            // Item IDs start at 1 because JUCE reserves 0 for no selection.
            EXPECT_EQ(box.getItemId(i), i + 1);
            EXPECT_EQ(box.getItemText(i), choice->choices[i]);
        }
    }
}

TEST_F(EditorWiringTest, BypassPillShowsTheBypassParameter)
{
    auto& pill = Access::bypassPill(*editor);
    testing_support::setParameter(*processor, "bypass", 1.0f);
    // This pill follows the parameter at once, without waiting for a tick.
    EXPECT_TRUE(pill.getToggleState());
    testing_support::setParameter(*processor, "bypass", 0.0f);
    EXPECT_FALSE(pill.getToggleState());

    pill.setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(value("bypass"), 1.0f);
}

TEST_F(EditorWiringTest, TwoOnPillClicksGiveTwoHostGesturesAndLeaveBypassAsItWas)
{
    GestureCounter counter(parameterIndex("bypass"));
    processor->addListener(&counter);
    auto& pill = Access::onPill(*editor);

    const float expectedAfter[] = {1.0f, 0.0f};
    for (int click = 0; click < 2; ++click)
    {
        // triggerClick delivers the click asynchronously, so messages are pumped before anything
        // is checked.
        pill.triggerClick();
        testing_support::pumpMessages();
        EXPECT_EQ(value("bypass"), expectedAfter[click]) << "after click " << click + 1;
        EXPECT_FALSE(pill.getToggleState()) << "the pill never toggles itself";
    }
    processor->removeListener(&counter);

    // Each click is one host gesture with one value change, giving two begins, two ends and two
    // changes in all.
    EXPECT_EQ(counter.begins, 2);
    EXPECT_EQ(counter.ends, 2);
    EXPECT_EQ(counter.changes, 2);
}

TEST_F(EditorWiringTest, LightningPillFlipsTheFlagAndThePill)
{
    auto& pill = Access::boltPill(*editor);
    ASSERT_FALSE(processor->lightning.load());
    ASSERT_FALSE(pill.getToggleState());

    for (const bool expected : {true, false, true})
    {
        // Each click flips the processor's flag and the pill's state together.
        pill.triggerClick();
        testing_support::pumpMessages();
        EXPECT_EQ(processor->lightning.load(), expected);
        EXPECT_EQ(pill.getToggleState(), expected);
    }

    // The next window shows the flag as it was left.
    reopenEditor();
    // The flag lives on the processor, so after three flips a new editor reads it as on.
    EXPECT_TRUE(Access::boltPill(*editor).getToggleState());
}

TEST_F(EditorWiringTest, InitReturnsEveryControlToTheCurrentPresetsValueNotItsDefault)
{
    // A user preset in which every control holds a value away from its default.
    for (const auto& row : controlRows)
        testing_support::setParameter(*processor, row.id, static_cast<float>(row.fromHost));
    // INIT returns to this saved preset; the tick lets the pill see that the parameters match it.
    ASSERT_TRUE(processor->presets.saveUserPreset("Everything Moved").existsAsFile());
    editor->tick();

    for (const auto& row : controlRows)
    {
        SCOPED_TRACE(row.id);
        moveControl(row.id, row.fromUser);
        editor->tick();
        // The counter starts after the move, so only the gestures of the reset are counted.
        GestureCounter counter(parameterIndex(row.id));
        processor->addListener(&counter);
        EXPECT_FALSE(Access::presetPill(*editor).matchesPreset);

        // A result of 0 is a dismissed menu and leaves the value alone; 1 is the INIT item's ID.
        editor->handleResetMenuResult(0, row.id); // dismissed
        EXPECT_NEAR(value(row.id), row.fromUser, 1e-4);

        editor->handleResetMenuResult(1, row.id);
        EXPECT_NEAR(value(row.id), row.fromHost, 1e-4);
        EXPECT_NEAR(controlValue(row.id), row.fromHost, 1e-4);
        editor->tick();
        EXPECT_TRUE(Access::presetPill(*editor).matchesPreset) << "the preset match returns";
        EXPECT_EQ(labelText(row.id), row.hostLabel);

        processor->removeListener(&counter);
        // The reset is a single gesture, and the dismissed result made none.
        EXPECT_EQ(counter.begins, 1);
        EXPECT_EQ(counter.ends, 1);
    }
}

TEST_F(EditorWiringTest, ResetMenuHasTheSingleInitItem)
{
    // Item ID 1 is the result that handleResetMenuResult treats as INIT.
    const auto items = testing_support::itemsOf(editor->buildResetMenu());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].itemID, 1);
    EXPECT_EQ(items[0].text, "INIT");
    EXPECT_TRUE(items[0].isEnabled);
    EXPECT_FALSE(items[0].isTicked);
}

TEST_F(EditorWiringTest, RightOrCtrlClickOpensTheInitMenuOnEveryControlWithoutMovingIt)
{
    for (const auto& id : controlParameterIds())
        for (const auto& mods :
             {testing_support::rightButton(), testing_support::leftButton(juce::ModifierKeys::ctrlModifier)})
        {
            SCOPED_TRACE(id + (mods.isCtrlDown() ? " Ctrl-click" : " right-click"));
            auto& control = Access::controlFor(*editor, id);
            const auto before = value(id);
            const auto centre = control.getLocalBounds().getCentre().toFloat();
            // A full press and release with the right button, or with the left button while Ctrl
            // is held.
            control.mouseDown(testing_support::mouseEvent(control, centre, mods));
            control.mouseUp(testing_support::mouseEvent(control, centre, mods));
            // closeOpenMenus reports whether a menu was open and closes it, so the next pass
            // starts with no menu.
            EXPECT_TRUE(testing_support::closeOpenMenus()) << "the INIT menu opened";
            EXPECT_EQ(value(id), before);
        }
}

TEST_F(EditorWiringTest, ChoosingInitInTheOpenMenuResetsTheControl)
{
    ASSERT_TRUE(processor->presets.loadPreset(factoryFile("Fill Machine"), true));
    testing_support::setParameter(*processor, "jt_repeat", 0.2f);

    auto& knob = Access::controlFor(*editor, "jt_repeat");
    // A right-button press alone opens the menu as a modal component.
    knob.mouseDown(testing_support::mouseEvent(knob, {20.0f, 20.0f}, testing_support::rightButton()));
    auto* menu = juce::ModalComponentManager::getInstance()->getModalComponent(0);
    ASSERT_NE(menu, nullptr);
    // Ending the modal state with 1 gives the same result as choosing the INIT item.
    menu->exitModalState(1); // the user picks "INIT"
    // The menu's result callback runs from the message queue.
    testing_support::runPendingMessages();

    // INIT returns jt_repeat to the loaded preset's value, not to the 0.2 set above.
    EXPECT_NEAR(value("jt_repeat"), 0.75f, 1e-6);
}

TEST(ValueReadout, FormatsEachKindOfKnob)
{
    struct Row
    {
        const char* id;
        double value;
        const char* text;
    };
    // Milliseconds round to the nearest whole (124.4 to 124, 124.6 to 125), the seed drops its
    // fraction (41.9 to 41), dB keeps one decimal, and fractions show as rounded percent (0.456 to
    // 46 %, 0.996 to 100 %).
    const Row rows[] = {
        {"st_free_ms", 124.4, "124 ms"},
        {"st_free_ms", 124.6, "125 ms"},
        {"st_free_ms", 2000.0, "2000 ms"},
        {"st_seed", 41.9, "41"},
        {"st_seed", 9999.0, "9999"},
        {"gain", 0.0, "0.0 dB"},
        {"gain", -3.04, "-3.0 dB"},
        {"gain", 12.0, "12.0 dB"},
        {"gain", -24.0, "-24.0 dB"},
        {"mix", 1.0, "100 %"},
        {"mix", 0.0, "0 %"},
        {"jt_half", 0.456, "46 %"},
        {"jt_half", 0.454, "45 %"},
        {"st_sketch", 0.996, "100 %"},
        {"jt_pan", 0.004, "0 %"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(formatKnobReadout(row.id, row.value), row.text) << row.id << " at " << row.value;
}
} // namespace
