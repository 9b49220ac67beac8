/*
 * Checks how InitSlider and InitComboBox route mouse presses. One shared table marks the right
 * button and any press with Ctrl as reset requests, and plain, Shift and Alt left presses as
 * ordinary. A reset request goes only to onRightClick when it is set and is otherwise dropped. It
 * never reaches the control's own handling, so the slider does not move and the combo list does
 * not open. Ordinary presses behave as usual, and the combo box reports them through onPress
 * before its list opens.
 */
#include "support/MouseEvents.h"
#include "support/PopupMenus.h"

#include "ui/components/InitComboBox.h"
#include "ui/components/InitSlider.h"

#include <gtest/gtest.h>

namespace
{
struct PressRow
{
    const char* name;
    juce::ModifierKeys mods;
    bool asksForReset;
};

// Ctrl makes any button a reset request, while Shift and Alt on the left button do not.
const PressRow pressRows[] = {
    {"right button", testing_support::rightButton(), true},
    {"Ctrl with the left button", testing_support::leftButton(juce::ModifierKeys::ctrlModifier), true},
    {"Ctrl with the right button", testing_support::rightButton(juce::ModifierKeys::ctrlModifier), true},
    {"plain left button", testing_support::leftButton(), false},
    {"Shift with the left button", testing_support::leftButton(juce::ModifierKeys::shiftModifier), false},
    {"Alt with the left button", testing_support::leftButton(juce::ModifierKeys::altModifier), false},
};

// A horizontal 0..1 slider, 100 pixels wide, at 0; presses land at x = 80.
class InitSliderPress : public ::testing::Test
{
protected:
    // SetUp is also called again by the slider test for every row, so each press starts from value
    // 0 with fresh callbacks.
    void SetUp() override
    {
        slider.setSliderStyle(juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange(0.0, 1.0);
        // The value is set without notification, so setup itself starts no drag and changes
        // nothing the test counts.
        slider.setValue(0.0, juce::dontSendNotification);
        slider.setBounds(0, 0, 100, 20);
        slider.onDragStart = [this] { ++dragStarts; };
    }

    void click(juce::Point<float> at, juce::ModifierKeys mods)
    {
        // Events go straight to the slider's handlers, so the test needs no window or real mouse.
        slider.mouseDown(testing_support::mouseEvent(slider, at, mods));
        slider.mouseUp(testing_support::mouseEvent(slider, at, mods));
    }

    InitSlider slider;
    int dragStarts = 0;
    int rightClicks = 0;
};

TEST_F(InitSliderPress, ResetPressesGoOnlyToTheCallbackOthersToTheSlider)
{
    for (const bool withCallback : {true, false})
        for (const auto& row : pressRows)
        {
            SetUp();
            dragStarts = 0;
            rightClicks = 0;
            // Without a callback a reset press must still be swallowed, so dragStarts stays 0 in
            // both cases.
            slider.onRightClick = withCallback ? std::function<void()>([this] { ++rightClicks; }) : nullptr;

            click({80.0f, 10.0f}, row.mods);

            SCOPED_TRACE(std::string(row.name) + (withCallback ? ", with callback" : ", without callback"));
            EXPECT_EQ(rightClicks, row.asksForReset && withCallback ? 1 : 0);
            EXPECT_EQ(dragStarts, row.asksForReset ? 0 : 1);
            if (row.asksForReset)
            {
                // A press at x = 80 on a 0..1 slider 100 pixels wide would have moved the value,
                // so 0 proves the press was kept from the slider.
                EXPECT_EQ(slider.getValue(), 0.0) << "the slider never saw the press";
            }
        }
}

TEST(InitComboBoxPress, ResetPressesNeverOpenTheListOrdinaryPressesReportFirst)
{
    for (const bool withCallback : {true, false})
        for (const auto& row : pressRows)
        {
            InitComboBox box;
            box.addItem("TIME", 1);
            box.addItem("VOL", 2);
            box.setBounds(0, 0, 100, 24);

            int rightClicks = 0;
            int presses = 0;
            bool listWasOpenAtPress = false;
            if (withCallback)
                box.onRightClick = [&] { ++rightClicks; };
            box.onPress = [&]
            {
                ++presses;
                listWasOpenAtPress = box.isPopupActive();
            };

            // Only mouseDown is sent, because the list opens on the press.
            box.mouseDown(testing_support::mouseEvent(box, {50.0f, 12.0f}, row.mods));

            SCOPED_TRACE(std::string(row.name) + (withCallback ? ", with callback" : ", without callback"));
            EXPECT_EQ(rightClicks, row.asksForReset && withCallback ? 1 : 0);
            EXPECT_EQ(presses, row.asksForReset ? 0 : 1);
            EXPECT_FALSE(listWasOpenAtPress) << "onPress runs before the list opens";
            // Ordinary presses leave the list open, so each box's list is open after its press.
            EXPECT_EQ(box.isPopupActive(), !row.asksForReset);
        }
    // Closes the lists opened by the ordinary presses so they do not leak into later tests.
    testing_support::closeOpenMenus();
}
} // namespace
