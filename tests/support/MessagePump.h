#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own message dispatch step (defined in juce_events); the plug-in is built without modal
// loops, so tests pump the queue with it directly.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace testing_support
{
// Delivers everything posted to the message thread until the queue stays empty.
inline void pumpMessages()
{
    for (int idle = 0; idle < 3;)
        idle = juce::dispatchNextMessageOnSystemQueue(true) ? 0 : idle + 1;
}
} // namespace testing_support
