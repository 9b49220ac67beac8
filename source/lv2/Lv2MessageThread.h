#pragma once

#include <memory>

// JUCE's message loop inside an LV2 host on Linux, as JUCE's own LV2 client runs it. While any
// instance lives, a thread of the plug-in's own runs the message loop; while any of its windows is
// open, that thread stops and the host's UI thread dispatches the messages in the UI's idle call.
// The X11 headers these need stay in the one source file behind them.

// Held by every plug-in instance.
class Lv2PluginMessageThread
{
public:
    Lv2PluginMessageThread();
    ~Lv2PluginMessageThread();

private:
    struct Held;
    std::unique_ptr<Held> held;
};

// Held by every open window; the host's UI thread calls dispatchPending() from the idle callback.
class Lv2HostDrivenMessages
{
public:
    Lv2HostDrivenMessages();
    ~Lv2HostDrivenMessages();

    void dispatchPending();

private:
    struct Held;
    std::unique_ptr<Held> held;
};
