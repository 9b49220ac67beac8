#pragma once

#include <juce_core/juce_core.h>

// The text under a control for its value in the parameter's own units, as its table row's readout
// says: FREE in whole milliseconds, SEED cut to an integer, OUT in decibels with one decimal, a
// choice by its name, every other knob in whole percent.
juce::String formatKnobReadout(const juce::String& parameterId, double value);
