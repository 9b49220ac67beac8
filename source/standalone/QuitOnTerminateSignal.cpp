#include "standalone/QuitOnTerminateSignal.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The handler may only make async-signal-safe calls, so it writes to a pipe and the quit itself
// happens on the message thread when the loop reads it. Until the loop runs, the pipe holds it.
int wakePipe[2] = {-1, -1};

extern "C" void onQuitSignal(int)
{
    const auto savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakePipe[1], &byte, 1);
    errno = savedErrno;
}

void onWake(int fd)
{
    char drained[64];
    while (::read(fd, drained, sizeof(drained)) > 0)
    {
    }
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

// The signals this program answers, and whether each is caught (one it starts with ignored is not).
struct QuitSignal
{
    int number;
    bool caught;
};
QuitSignal quitSignals[] = {{SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}};

void catchSignal(int signalNumber)
{
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

void setSigintBlocked(bool blocked)
{
    sigset_t sigint;
    sigemptyset(&sigint);
    sigaddset(&sigint, SIGINT);
    ::pthread_sigmask(blocked ? SIG_BLOCK : SIG_UNBLOCK, &sigint, nullptr);
}
} // namespace

namespace jittle
{
void catchQuitSignals()
{
    if (wakePipe[0] >= 0 || ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    for (auto& quitSignal : quitSignals)
    {
        // SIGTERM was always caught: a desktop session's logout sends it.
        struct sigaction current = {};
        if (quitSignal.number != SIGTERM && ::sigaction(quitSignal.number, nullptr, &current) == 0 &&
            current.sa_handler == SIG_IGN)
            continue;
        catchSignal(quitSignal.number);
        quitSignal.caught = true;
    }

    // JUCE's message manager installs a SIGINT handler of its own before the application exists,
    // and a SIGINT it takes ends the message loop without the plug-in's state being saved. Held
    // until this program's handler is back, a SIGINT from that moment reaches this program's.
    setSigintBlocked(true);
}

void deliverQuitSignalsToApplication()
{
    if (wakePipe[0] < 0)
        return;
    juce::LinuxEventLoop::registerFdCallback(wakePipe[0], onWake);

    // JUCE's message manager, made just before, has replaced SIGINT's handler, even an ignored one.
    // Ignoring it again also drops a SIGINT held since the start, as an ignored one must be.
    for (const auto& quitSignal : quitSignals)
    {
        if (quitSignal.caught)
            catchSignal(quitSignal.number);
        else if (quitSignal.number == SIGINT)
            ::signal(SIGINT, SIG_IGN);
    }
    setSigintBlocked(false);
}
} // namespace jittle
