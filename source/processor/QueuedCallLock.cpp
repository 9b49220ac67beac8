/*
 * One process-wide mutex, created on first call and returned to every caller.
 */
#include "processor/QueuedCallLock.h"

std::mutex& queuedCallLock()
{
    static std::mutex lock;
    return lock;
}
