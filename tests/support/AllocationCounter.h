#pragma once

#include <atomic>
#include <cstddef>

// Counts heap allocations made on the calling thread while a ScopedAllocationCount is alive.
// The test binary replaces the global operator new/delete to feed it.
namespace testing_support
{
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();
    std::size_t count() const;
};
} // namespace testing_support
