/*
 * Starts a program as a child process with HOME, and optionally other variables, replaced in its
 * environment, and its stdout and stderr sent to a log file. It then reports how the program
 * ended. runWithHome builds the argument and environment arrays before forking; the child puts
 * itself in a new process group, redirects its streams and calls execve. The parent polls waitpid
 * every 20 ms until the deadline and kills the whole group on timeout or after the exit. It then
 * fills a ChildRun with the ending, the code and the log's text, which describe turns into a
 * message.
 */
#include "ChildRun.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ardour_tests
{
juce::String ChildRun::describe() const
{
    switch (ending)
    {
    case Ending::exited:
        return "exit code " + juce::String(code);
    case Ending::killedBySignal:
        return "killed by signal " + juce::String(code) + " (" + juce::String(strsignal(code)) + ")";
    case Ending::timedOut:
        return "timed out";
    case Ending::couldNotStart:
        break;
    }
    // Reached for couldNotStart, and for any value outside the listed cases.
    return "could not start";
}

namespace
{
// The environment with HOME and the extra variables replaced, as the strings execve takes.
std::vector<std::string> environmentWith(const juce::File& home, const juce::StringPairArray& extra)
{
    juce::StringPairArray replaced(false); // variable names are case-sensitive
    replaced.addArray(extra);
    replaced.set("HOME", home.getFullPathName());
    std::vector<std::string> entries;
    // Inherited entries keep their order unless their name, the text before the first '=', is
    // among the replaced names; those names come after. For example, an inherited PATH=/b stays,
    // while an inherited HOME is dropped and HOME=folder is added at the end.
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const juce::String variable(*entry);
        if (!replaced.containsKey(variable.upToFirstOccurrenceOf("=", false, false)))
            entries.emplace_back(*entry);
    }
    for (const auto& key : replaced.getAllKeys())
        entries.push_back((key + "=" + replaced[key]).toStdString());
    return entries;
}

// The pointers point into the strings' own buffers, so the strings must outlive them and stay
// unchanged; the null entry ends the array as execve requires.
std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}
} // namespace

ChildRun runWithHome(const juce::StringArray& command, const juce::File& home, const juce::File& logFile,
                     int timeoutMilliseconds, const juce::StringPairArray& extraEnvironment)
{
    ChildRun run;
    if (command.isEmpty())
        return run;

    // Everything the child needs is made before fork: the test process has threads, so between
    // fork and exec the child may only make async-signal-safe calls.
    std::vector<std::string> arguments;
    for (const auto& argument : command)
        arguments.push_back(argument.toStdString());
    auto argv = pointersTo(arguments);
    auto environment = environmentWith(home, extraEnvironment);
    auto envp = pointersTo(environment);
    const std::string logPath = logFile.getFullPathName().toStdString();
    const std::string workingFolder = home.getFullPathName().toStdString();

    const pid_t pid = fork();
    if (pid < 0)
        return run;
    if (pid == 0)
    {
        // Its own process group, so that a timeout ends whatever it started as well.
        setpgid(0, 0);
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The parent reads 127 as couldNotStart, so a program that itself exits with 127 is
        // reported the same way.
        if (log < 0 || chdir(workingFolder.c_str()) != 0)
            _exit(127);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        const int nothing = open("/dev/null", O_RDONLY);
        if (nothing >= 0)
            dup2(nothing, STDIN_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // Also called in the parent, so the group exists before any kill(-pid), whichever process runs
    // first.
    setpgid(pid, pid);

    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;
    int status = 0;
    for (;;)
    {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        // Any other waitpid error gives up with the default couldNotStart ending and the log
        // written so far.
        if (done < 0 && errno != EINTR)
        {
            run.output = logFile.loadFileAsString();
            return run;
        }
        if (juce::Time::getMillisecondCounterHiRes() > deadline)
        {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.ending = ChildRun::Ending::timedOut;
            run.output = logFile.loadFileAsString();
            return run;
        }
        juce::Thread::sleep(20);
    }
    // Whatever the program left running in its group goes with it.
    kill(-pid, SIGKILL);

    if (WIFEXITED(status))
    {
        run.ending = WEXITSTATUS(status) == 127 ? ChildRun::Ending::couldNotStart : ChildRun::Ending::exited;
        run.code = WEXITSTATUS(status);
    }
    else if (WIFSIGNALED(status))
    {
        run.ending = ChildRun::Ending::killedBySignal;
        run.code = WTERMSIG(status);
    }
    run.output = logFile.loadFileAsString();
    return run;
}
} // namespace ardour_tests
