#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Palette.h"

// The lightning animation switch: a lightning-bolt icon that fills the pill's height.
class BoltPill : public juce::ToggleButton
{
public:
    BoltPill() = default;

    juce::Colour colour{Palette::cyan};

    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                     bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BoltPill)
};
