#pragma once

#include "engine/EngineParams.h"

#include <juce_core/juce_core.h>

// The settings that made a pattern, as its caption shows them: seed, rate, tempo and amounts.
struct PatternCaption
{
    juce::String seed;       // "SEED 42"; empty on a seed sheet
    juce::String rate;       // "RATE 1/16", "RATE FREE 90 ms"
    juce::String tempo;      // "120 BPM"
    juce::String amounts;    // "REPEAT 100  REVERSE 60 ..."
    juce::String sketch;     // "SKETCH 50 TIME", empty when the sketch is off
    juce::String sketchMode; // "TIME", "VOL", "FILTER"

    static PatternCaption describe(const jittle::EngineParams& params, double bpm);
    juce::String oneLine() const;
};
