/*
 * Counts the allocations, lock acquisitions and system calls made by code that runs inside measure
 * on a dedicated worker thread. Allocation and lock entry points are replaced in this process and
 * forward to glibc's allocator or to the next definition found by dlsym. They count only while a
 * thread-local flag is set. For system calls, the worker installs a seccomp filter that hands
 * every call to a user-space listener. A supervisor thread resumes each call and counts those that
 * arrive while the window is open. watch resets the counters, starts the supervisor and then the
 * worker, joins both and returns the totals.
 */
#include "RealtimeWatch.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

// These glibc allocator entry points let the replacements below allocate without calling
// themselves.
extern "C"
{
    void* __libc_malloc(size_t);
    void* __libc_calloc(size_t, size_t);
    void* __libc_realloc(void*, size_t);
    void* __libc_memalign(size_t, size_t);
    void __libc_free(void*);
}

namespace
{
// Thread-local, so only allocations and locks of the thread inside measure are counted.
thread_local bool measuring = false;
std::atomic<std::size_t> mallocs{0}, locks{0}, systemCalls{0};
// -1 means no system call has been seen yet.
std::atomic<int> firstSystemCall{-1};
std::atomic<bool> window{false};
std::atomic<bool> filterInstalled{false};

void countAllocation()
{
    if (measuring)
        mallocs.fetch_add(1, std::memory_order_relaxed);
}

template <typename Function> Function realFunction(const char* name)
{
    // RTLD_NEXT finds the definition after this one, so the lock wrappers forward instead of
    // recursing.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using MutexFunction = int (*)(pthread_mutex_t*);
using RwFunction = int (*)(pthread_rwlock_t*);
MutexFunction realLock = realFunction<MutexFunction>("pthread_mutex_lock");
MutexFunction realTryLock = realFunction<MutexFunction>("pthread_mutex_trylock");
RwFunction realReadLock = realFunction<RwFunction>("pthread_rwlock_rdlock");
RwFunction realWriteLock = realFunction<RwFunction>("pthread_rwlock_wrlock");

void countLock()
{
    if (measuring)
        locks.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

extern "C"
{
    // Each allocation call counts as one, whatever its size. free is forwarded without counting.
    void* malloc(size_t size)
    {
        countAllocation();
        return __libc_malloc(size);
    }
    void* calloc(size_t count, size_t size)
    {
        countAllocation();
        return __libc_calloc(count, size);
    }
    void* realloc(void* p, size_t size)
    {
        countAllocation();
        return __libc_realloc(p, size);
    }
    void* memalign(size_t alignment, size_t size)
    {
        countAllocation();
        return __libc_memalign(alignment, size);
    }
    void* aligned_alloc(size_t alignment, size_t size)
    {
        countAllocation();
        return __libc_memalign(alignment, size);
    }
    int posix_memalign(void** out, size_t alignment, size_t size)
    {
        countAllocation();
        *out = __libc_memalign(alignment, size);
        // Reports success when memory came back or when size is 0, and ENOMEM otherwise.
        return *out != nullptr || size == 0 ? 0 : ENOMEM;
    }
    void free(void* p)
    {
        __libc_free(p);
    }
    int pthread_mutex_lock(pthread_mutex_t* mutex)
    {
        countLock();
        return realLock(mutex);
    }
    int pthread_mutex_trylock(pthread_mutex_t* mutex)
    {
        countLock();
        return realTryLock(mutex);
    }
    int pthread_rwlock_rdlock(pthread_rwlock_t* lock)
    {
        countLock();
        return realReadLock(lock);
    }
    int pthread_rwlock_wrlock(pthread_rwlock_t* lock)
    {
        countLock();
        return realWriteLock(lock);
    }
}

namespace lv2_testing
{
namespace
{
// Every system call of the calling thread from now on goes to the listener this returns; -1 when
// the kernel refuses.
int installNotifyingFilter()
{
    // A single instruction that sends every system call of the thread to the listener and makes it
    // wait for an answer.
    sock_filter everything[] = {BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF)};
    sock_fprog program{1, everything};
    // No-new-privileges must be set to install a filter without extra privileges.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    // The listener flag makes the call return the listener descriptor, or −1 on failure.
    return static_cast<int>(
        syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
}

// listener is −2 until the worker publishes the result of installing its filter. A negative value
// means there is no filter, and the supervisor returns.
void supervise(std::atomic<int>& listener, std::atomic<bool>& done)
{
    // Everything this thread needs is allocated before the watched thread can hold a lock of the
    // allocator while it waits here for its system call to go on.
    seccomp_notif_sizes sizes{};
    syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &sizes);
    std::vector<char> request(std::max<size_t>(sizes.seccomp_notif, sizeof(seccomp_notif)));
    std::vector<char> response(std::max<size_t>(sizes.seccomp_notif_resp, sizeof(seccomp_notif_resp)));
    while (listener.load() == -2 && !done.load())
        std::this_thread::yield();
    const int fd = listener.load();
    if (fd < 0)
        return;
    while (!done.load())
    {
        pollfd waiting{fd, POLLIN, 0};
        // The 20 ms timeout lets the loop notice done even when no call arrives.
        if (poll(&waiting, 1, 20) <= 0 || (waiting.revents & POLLIN) == 0)
            continue;
        std::memset(request.data(), 0, request.size());
        auto* notification = reinterpret_cast<seccomp_notif*>(request.data());
        if (ioctl(fd, SECCOMP_IOCTL_NOTIF_RECV, notification) != 0)
            continue;
        if (window.load())
        {
            systemCalls.fetch_add(1);
            int none = -1;
            // Records only the number of the first call inside a window. Later calls leave it as
            // it is.
            firstSystemCall.compare_exchange_strong(none, notification->data.nr);
        }
        std::memset(response.data(), 0, response.size());
        auto* answer = reinterpret_cast<seccomp_notif_resp*>(response.data());
        answer->id = notification->id;
        // CONTINUE has the kernel carry out the call as usual. Without this answer the worker
        // would stay blocked in the call.
        answer->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        ioctl(fd, SECCOMP_IOCTL_NOTIF_SEND, answer);
    }
}
} // namespace

RealtimeWatch::Counts RealtimeWatch::watch(const std::function<void(RealtimeWatch&)>& scenario)
{
    mallocs = 0;
    locks = 0;
    systemCalls = 0;
    firstSystemCall = -1;
    std::atomic<int> listener{-2};
    std::atomic<bool> done{false};
    // The supervisor starts first so that it is ready to answer the worker's calls as soon as the
    // filter is in place.
    std::thread supervisor(supervise, std::ref(listener), std::ref(done));
    std::thread worker(
        [&]
        {
            const int fd = installNotifyingFilter();
            // On refusal, listener becomes −1, the supervisor returns, and systemCalls stays 0.
            filterInstalled = fd >= 0;
            listener = fd;
            RealtimeWatch watcher;
            scenario(watcher);
        });
    worker.join();
    // done is set only after the worker ends, so every call the worker made has been answered.
    done = true;
    supervisor.join();
    if (listener.load() >= 0)
        close(listener.load());
    return {mallocs.load(), locks.load(), systemCalls.load(), firstSystemCall.load()};
}

// Opens the system-call window and the allocation and lock counting around code alone.
void RealtimeWatch::measure(const std::function<void()>& code)
{
    window = true;
    measuring = true;
    code();
    measuring = false;
    window = false;
}

bool RealtimeWatch::systemCallsWatched()
{
    // When false, a system-call count of 0 says nothing about the code.
    return filterInstalled.load();
}
} // namespace lv2_testing
