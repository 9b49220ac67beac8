// The standalone program's entry point: JUCE's own standalone application, with its settings file
// checked before JUCE reads it and a clean quit on SIGTERM, SIGINT and SIGHUP.
#include "standalone/QuitOnTerminateSignal.h"
#include "standalone/SettingsSetAside.h"
#include "standalone/StaleTemporaries.h"
#include "standalone/StandaloneSettingsFile.h"

#include <juce_events/juce_events.h>

// Defined by JUCE's standalone wrapper: creates its standalone application.
juce::JUCEApplicationBase* juce_CreateApplication();

namespace
{
// Called by JUCE once the message manager exists, so the signals can be routed into its loop.
juce::JUCEApplicationBase* createApplication()
{
    jittle::deliverQuitSignalsToApplication();
    return juce_CreateApplication();
}
} // namespace

int main(int argc, char* argv[])
{
    // First, so that no moment of the start is left to the signals' default action.
    jittle::catchQuitSignals();

    const auto settingsFile = StandaloneSettingsFile::location();
    StaleTemporaries::removeBeside(settingsFile);
    // JUCE reads the file with no bounds; one it must not read is never left for it.
    if (SettingsSetAside::setAsideIfBad(settingsFile) == SettingsSetAside::Outcome::stillThere)
        return 1;

    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main(argc, const_cast<const char**>(argv));
}
