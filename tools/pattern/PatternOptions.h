#pragma once

#include "common/CommandLineError.h"

#include <juce_core/juce_core.h>

#include <variant>

struct PatternOptions
{
    juce::File output;             // the picture; none with --text
    juce::StringArray assignments; // --set, in order
    juce::String preset;
    double bpm = 120.0;
    double ppq = 0.0;
    int bars = 4;
    int block = 512; // host block size of the render the pattern foresees
    juce::File input;
    bool hasSeeds = false;
    int firstSeed = 0, lastSeed = 0;
    bool text = false;
};

// Parses the pattern tool's arguments (without the program name); a refusal names the bad argument.
std::variant<PatternOptions, CommandLineError> parsePatternOptions(const juce::StringArray& args);

juce::String patternUsage();
