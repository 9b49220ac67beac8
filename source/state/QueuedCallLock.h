#pragma once

#include <mutex>

// Held by a message-thread call queued for a processor while it runs, and by the processor's
// destructor while it disowns such calls: a host may destroy the processor on a thread of its own
// while the plug-in's message thread is in one of them (an LV2 host on Linux does).
std::mutex& queuedCallLock();
