#pragma once

#include <juce_core/juce_core.h>

// The text under a knob for its value in the parameter's own units: FREE in whole milliseconds,
// SEED cut to an integer, OUT in decibels with one decimal, every other knob in whole percent.
juce::String formatKnobReadout(const juce::String& parameterId, double value);
