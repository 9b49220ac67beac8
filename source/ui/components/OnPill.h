#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Palette.h"

// The effect's on/off switch: "ON" with a status dot, lit in its colour while on.
class OnPill : public juce::ToggleButton
{
public:
    OnPill() = default;

    juce::Colour colour{Palette::cyan};

    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                     bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OnPill)
};
