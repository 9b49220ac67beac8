#pragma once

#include "ui/components/BypassPill.h"
#include "ui/components/InitSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What sits below the panel on the window itself: MIX and OUT with their labels, and the bypass pill.
struct OutputStrip
{
    InitSlider mixKnob;
    InitSlider outKnob;
    juce::Label mixNameLabel;
    juce::Label outNameLabel;
    juce::Label mixValueLabel;
    juce::Label outValueLabel;
    BypassPill bypassPill;
};
