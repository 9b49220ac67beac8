#pragma once

// The plug-in is built without modal loops, so MessageManager cannot run its own dispatch loop: tests
// deliver what was posted to the message thread through these.
namespace testing_support
{
// Delivers everything posted to the message thread until the queue stays empty.
void pumpMessages();

// Delivers what was posted to the message thread until the queue is empty, or until limit messages
// have run; true when the queue emptied. Something that posts again every time it runs never lets it.
bool pumpMessagesWithin(int limit);

// Runs the messages already queued (async callbacks, modal dismissals), without waiting for more.
void runPendingMessages();
} // namespace testing_support
