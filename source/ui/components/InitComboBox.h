#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A combo box that hands a right-button or Ctrl press to `onRightClick` (the editor's reset menu)
// instead of opening its list, and reports every other press through `onPress` before opening it.
class InitComboBox : public juce::ComboBox
{
public:
    InitComboBox() = default;

    std::function<void()> onRightClick;
    std::function<void()> onPress;

    void mouseDown(const juce::MouseEvent& e) override;
};
