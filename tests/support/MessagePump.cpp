#include "support/MessagePump.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own message dispatch step on Linux (defined in juce_events, declared in no public header).
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace testing_support
{
void pumpMessages()
{
    for (int idle = 0; idle < 3;)
        idle = juce::dispatchNextMessageOnSystemQueue(true) ? 0 : idle + 1;
}

bool pumpMessagesWithin(int limit)
{
    for (int run = 0; run < limit; ++run)
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            return true;
    return false;
}

void runPendingMessages()
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue(true); ++i)
    {
    }
}
} // namespace testing_support
