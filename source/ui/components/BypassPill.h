#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The bypass switch: "BYPASS", dark on yellow while the effect is bypassed.
class BypassPill : public juce::ToggleButton
{
public:
    BypassPill() = default;

    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                     bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BypassPill)
};
