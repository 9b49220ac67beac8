#pragma once

#include "common/CommandLineError.h"

#include <juce_events/juce_events.h>

#include <iostream>

// Prints a refusal as one line that names the tool, and gives the run's exit code.
inline int refuseRun(const char* toolName, const CommandLineError& error)
{
    std::cerr << toolName << ": " << error.message << std::endl;
    return error.exitCode;
}

// The tools' entry point: JUCE's message manager (the processor and the editor need one), the
// arguments as strings, and --help or -h printing the usage instead of running.
template <typename Run> int runToolMain(int argc, char* argv[], const juce::String& usage, Run&& run)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));
    if (args.contains("--help") || args.contains("-h"))
    {
        std::cout << usage;
        return 0;
    }
    return run(args);
}
