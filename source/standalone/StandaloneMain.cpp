// The standalone program's entry point: JUCE's own standalone application, plus a clean quit on SIGTERM.
#include "standalone/QuitOnTerminateSignal.h"

#include <juce_events/juce_events.h>

// Defined by JUCE's standalone wrapper: creates its standalone application.
juce::JUCEApplicationBase* juce_CreateApplication();

namespace
{
// Called by JUCE once the message manager exists, so the signal can be routed into its loop.
juce::JUCEApplicationBase* createApplication()
{
    jittle::quitOnTerminateSignal();
    return juce_CreateApplication();
}
} // namespace

int main(int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main(argc, const_cast<const char**>(argv));
}
