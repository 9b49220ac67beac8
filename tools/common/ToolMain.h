#pragma once

#include "common/CommandLineError.h"
#include "state/Utf8Text.h"

#include <juce_events/juce_events.h>

#include <cstring>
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
    {
        // JUCE's strings step over a malformed or overlong sequence one way when counting and another
        // when copying or searching: a path made of one can loop for ever or write past its end.
        if (!Utf8Text::isSafe(argv[i], std::strlen(argv[i])))
        {
            const char* slash = std::strrchr(argv[0], '/');
            std::cerr << (slash != nullptr ? slash + 1 : argv[0]) << ": argument " << i
                      << " is not UTF-8 text" << std::endl;
            return 2;
        }
        args.add(juce::String::fromUTF8(argv[i]));
    }
    if (args.contains("--help") || args.contains("-h"))
    {
        std::cout << usage;
        return 0;
    }
    return run(args);
}
