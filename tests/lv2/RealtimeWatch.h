#pragma once

#include <cstddef>
#include <functional>

// Watches what a thread does while it runs a piece of code: heap allocations (the malloc family,
// replaced in this program, which operator new goes through too), mutex locks (pthread's, replaced likewise)
// and system calls (every one the thread makes reaches a supervising thread through a seccomp filter, which
// counts it and lets it go on).
namespace lv2_testing
{
class RealtimeWatch
{
public:
    struct Counts
    {
        std::size_t allocations = 0, locks = 0, systemCalls = 0;
        int firstSystemCall = -1;
    };

    // Runs the scenario on a thread of its own, under the filter; only what the scenario runs through
    // measure() is counted.
    static Counts watch(const std::function<void(RealtimeWatch&)>& scenario);

    void measure(const std::function<void()>& code);

    // False when the kernel would not give this thread the filter: system calls were not counted.
    static bool systemCallsWatched();

private:
    RealtimeWatch() = default;
};
} // namespace lv2_testing
