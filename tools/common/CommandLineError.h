#pragma once

#include <juce_core/juce_core.h>

// A refusal that ends a tool run: one line for the user and the exit code
// (2 for a bad argument, 1 for a file that cannot be read or written).
struct CommandLineError
{
    juce::String message;
    int exitCode = 2;
};
