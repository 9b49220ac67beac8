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

// The same, killing the tool if it has not ended within the time: a hang is a failure with that
// message, not a stuck test run.
inline ToolRun runToolWithin(const juce::StringArray& command, int milliseconds = 30000)
{
    juce::ChildProcess process;
    ToolRun run;
    if (!process.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;
    if (!process.waitForProcessToFinish(milliseconds))
    {
        process.kill();
        run.output = "still running after " + juce::String(milliseconds) + " ms";
        return run;
    }
    run.output = process.readAllProcessOutput();
    run.exitCode = static_cast<int>(process.getExitCode());
    return run;
}

// What the tool itself printed, line by line; debug builds of the framework add a version banner of
// their own.
inline juce::StringArray toolLines(const juce::String& output)
{
    auto lines = juce::StringArray::fromLines(output.trimEnd());
    for (int i = lines.size(); --i >= 0;)
        if (lines[i].startsWith("JUCE v"))
            lines.remove(i);
    return lines;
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
