#include "standalone/QuitOnTerminateSignal.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The handler may only make async-signal-safe calls, so it wakes the message loop through a pipe
// and the quit itself happens on the message thread.
int wakePipe[2] = {-1, -1};

extern "C" void onTerminateSignal(int)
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
} // namespace

namespace jittle
{
void quitOnTerminateSignal()
{
    if (wakePipe[0] >= 0 || ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    juce::LinuxEventLoop::registerFdCallback(wakePipe[0], onWake);

    struct sigaction action = {};
    action.sa_handler = onTerminateSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}
} // namespace jittle
