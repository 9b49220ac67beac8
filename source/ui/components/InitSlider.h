#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A slider that hands a right-button or Ctrl press to `onRightClick` (the editor's reset menu)
// instead of starting a drag or opening the slider's own menu.
class InitSlider : public juce::Slider
{
public:
    InitSlider() = default;

    std::function<void()> onRightClick;

    void mouseDown(const juce::MouseEvent& e) override;
};
