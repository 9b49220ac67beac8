#pragma once

#include <juce_core/juce_core.h>

namespace testing_support
{
// What a command-line tool printed (stdout and stderr) and its exit code.
struct ToolRun
{
    int exitCode = -1;
    juce::String output;
};

inline ToolRun runTool(const juce::StringArray& command)
{
    juce::ChildProcess process;
    ToolRun run;
    if (!process.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish(60000);
    run.exitCode = static_cast<int>(process.getExitCode());
    return run;
}

#ifdef JITTLE_RENDER_PATH
// The built jittle-render with these arguments.
inline ToolRun runRenderer(const juce::StringArray& args)
{
    juce::StringArray command{JITTLE_RENDER_PATH};
    command.addArray(args);
    return runTool(command);
}
#endif
} // namespace testing_support
