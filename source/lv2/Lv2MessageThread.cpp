// Holds JUCE's shared message thread and host-driven event loop behind opaque Held structs, so the
// JUCE headers that pull in X11 are included only here. SharedResourcePointer makes every holder
// share one thread and one loop.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "lv2/Lv2MessageThread.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>

struct Lv2PluginMessageThread::Held
{
    juce::SharedResourcePointer<juce::MessageThread> thread;
};

Lv2PluginMessageThread::Lv2PluginMessageThread() : held(std::make_unique<Held>()) {}

Lv2PluginMessageThread::~Lv2PluginMessageThread() = default;

struct Lv2HostDrivenMessages::Held
{
    juce::SharedResourcePointer<juce::HostDrivenEventLoop> loop;
};

Lv2HostDrivenMessages::Lv2HostDrivenMessages() : held(std::make_unique<Held>()) {}

Lv2HostDrivenMessages::~Lv2HostDrivenMessages() = default;

void Lv2HostDrivenMessages::dispatchPending()
{
    held->loop->processPendingEvents();
}
