/*
 * Replaces the global operator new and delete so that allocations on a thread are counted while a
 * ScopedAllocationCount is alive there. Plain and nothrow forms go through allocate, aligned forms
 * go through allocateAligned, and each delete form frees with the release that matches its
 * allocation.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#ifdef _WIN32
#include <malloc.h>
#endif
#include <new>

namespace
{
// Thread-local, so allocations on other threads never enter the count and one thread's scope does
// not switch on counting for another.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void* allocate(std::size_t size)
{
    if (counting)
        ++allocations;
    // A zero-byte request still gets a non-null block, as operator new must return one.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (counting)
        ++allocations;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment: 40 bytes at 32 gives (40 +
    // 31) / 32 * 32 = 64.
    const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
#ifdef _WIN32 // the C runtime of Windows has no aligned_alloc; its aligned blocks need their own free
    if (void* p = ::_aligned_malloc(rounded, align))
#else
    if (void* p = std::aligned_alloc(align, rounded))
#endif
        return p;
    throw std::bad_alloc();
}

void releaseAligned(void* p)
{
#ifdef _WIN32
    ::_aligned_free(p);
#else
    std::free(p);
#endif
}
} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // Turns a bad_alloc from allocate into nullptr, as the nothrow form requires.
    try
    {
        return allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    releaseAligned(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    releaseAligned(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    releaseAligned(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    releaseAligned(p);
}

namespace testing_support
{
ScopedAllocationCount::ScopedAllocationCount()
{
    // Resetting before enabling starts each scope from zero. Scopes do not nest, because a
    // destructor switches counting off for the whole thread.
    allocations = 0;
    counting = true;
}

ScopedAllocationCount::~ScopedAllocationCount()
{
    counting = false;
}

std::size_t ScopedAllocationCount::count() const
{
    return allocations;
}
} // namespace testing_support
