#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SketchPad;

// The pill beside the sketch pad naming the shape its heights match. Its two 16-pixel ends step to
// the previous or next shape; its middle opens a menu of every shape.
class GrooveBar : public juce::Component
{
public:
    static constexpr float arrowZoneWidth = 16.0f;

    // The bar names and steps the shapes of `sketchPad`.
    explicit GrooveBar(SketchPad& sketchPad) : pad(sketchPad) {}

    juce::Colour arrowColour{juce::Colours::transparentBlack};
    int matchedShape = 0;

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    void showShapesMenu();
    juce::PopupMenu buildShapesMenu() const;
    juce::PopupMenu::Options makeShapesMenuOptions();
    // What the shapes menu does with the item the user picked: item ID = shape index + 1, 0 = dismissed.
    void handleShapesMenuResult(int result);

    // The text the bar shows for `matchedShape`, already in capitals.
    juce::String getDisplayText() const;

private:
    void showShape(int index);

    SketchPad& pad;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GrooveBar)
};
