/*
 * One mutex for the whole program, built on its first call.
 */
#include "state/QueuedCallLock.h"

std::mutex& queuedCallLock()
{
    static std::mutex lock;
    return lock;
}
