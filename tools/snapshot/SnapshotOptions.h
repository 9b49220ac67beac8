#pragma once

#include "common/CommandLineError.h"

#include <juce_core/juce_core.h>

#include <variant>

struct SnapshotOptions
{
    juce::File output;
    float scale = 1.0f;
    juce::String preset;           // a factory preset's name or a preset file; empty: none
    juce::StringArray assignments; // --set, in order, checked against the processor later
    int ticks = 0;
    bool lightning = false;
    double playSeconds = 0.0; // the host plays the built-in loop this long before the picture
    int frames = 0;           // 0: one picture at OUTPUT; else OUTPUT-000.png ... one per tick
};

// The file of frame `index` of a sequence: "editor.png" gives "editor-000.png", "editor-001.png", ...
juce::File frameFile(const juce::File& output, int index);

// Parses the snapshot tool's arguments (without the program name); a refusal names the bad argument.
std::variant<SnapshotOptions, CommandLineError> parseSnapshotOptions(const juce::StringArray& args);

juce::String snapshotUsage();
