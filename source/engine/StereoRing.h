#pragma once

#include "FastMath.h"
#include "StereoSample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace jittle
{

// A pair of power-of-two ring buffers addressed by the engine's 64-bit running sample counter, for
// the short feedback delay: a mask finds the slot. Sized only in allocate(), which runs outside the
// audio thread.
class StereoRing
{
public:
    // The largest ring allocate() makes (2^30 samples per channel, 4 GiB each); a larger request is
    // clamped to it, so no size computation can overflow.
    static constexpr int64_t maxSize = int64_t{1} << 30;

    // Smallest power of two that is at least minimumSize, at most maxSize.
    static int64_t sizeFor(int64_t minimumSize)
    {
        int64_t size = 1;
        while (size < minimumSize && size < maxSize)
            size <<= 1;
        return size;
    }

    void allocate(int64_t minimumSize)
    {
        const int64_t size = sizeFor(minimumSize);
        left.assign(static_cast<size_t>(size), 0.0f);
        right.assign(static_cast<size_t>(size), 0.0f);
        mask = size - 1;
    }

    void clear()
    {
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
    }

    bool isAllocated() const { return !left.empty(); }
    int64_t size() const { return static_cast<int64_t>(left.size()); }

    void write(int64_t position, float l, float r)
    {
        const auto index = static_cast<size_t>(position & mask);
        left[index] = l;
        right[index] = r;
    }

    float leftAt(int64_t position) const { return left[static_cast<size_t>(position & mask)]; }
    float rightAt(int64_t position) const { return right[static_cast<size_t>(position & mask)]; }

private:
    std::vector<float> left, right;
    int64_t mask = 0;
};

} // namespace jittle
