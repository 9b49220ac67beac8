#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The presses that ask a resetting control for its reset menu: the right button, or Ctrl with any
// button. Shift and Alt alone keep their usual meaning.
inline bool isResetPress(const juce::ModifierKeys& mods)
{
    return mods.isRightButtonDown() || mods.isCtrlDown();
}
