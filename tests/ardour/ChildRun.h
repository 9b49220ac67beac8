#pragma once

#include <juce_core/juce_core.h>

namespace ardour_tests
{
// How a program run ended, with everything it printed.
struct ChildRun
{
    enum class Ending
    {
        exited,
        killedBySignal,
        timedOut,
        couldNotStart
    };

    Ending ending = Ending::couldNotStart;
    int code = -1; // the exit code, or the signal that ended it
    juce::String output;

    bool exitedCleanly() const { return ending == Ending::exited && code == 0; }
    juce::String describe() const;
};

// Runs the command (its first element an absolute path) in the folder with HOME set to it, the
// extra variables added and the rest of the environment as it is, its stdout and stderr going to
// the log file. A run that outlives the timeout is killed together with everything it started.
ChildRun runWithHome(const juce::StringArray& command, const juce::File& home, const juce::File& logFile,
                     int timeoutMilliseconds, const juce::StringPairArray& extraEnvironment = {});
} // namespace ardour_tests
