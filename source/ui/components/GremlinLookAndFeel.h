#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The window's dark violet look: colours for every standard widget and its own knob drawing.
class GremlinLookAndFeel : public juce::LookAndFeel_V4
{
public:
    GremlinLookAndFeel();

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
};
