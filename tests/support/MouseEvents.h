#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Hand-built mouse events for headless component tests, delivered by calling the component's
// handlers directly.
namespace testing_support
{
juce::MouseEvent mouseEvent(juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods,
                            int numberOfClicks = 1, bool wasDragged = false);

juce::ModifierKeys leftButton(int extraFlags = 0);
juce::ModifierKeys rightButton(int extraFlags = 0);

// A plain left-button press at a position in the component's own coordinates.
juce::MouseEvent pressAt(juce::Component& component, juce::Point<float> position);
} // namespace testing_support
