#pragma once

#include "FastMath.h"
#include "StereoSample.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace jittle
{

// The engine's record of its input, addressed by the 64-bit running sample counter. It holds the
// samples asked for, of any count: the write position moves forward one lap at a time, so a compare
// finds the slot where a mask would need a power of two. Sized only in allocate(), which runs outside
// the audio thread.
class StereoHistory
{
public:
    // The largest history allocate() makes (2^30 samples per channel, 4 GiB each); a larger request
    // is clamped to it, so no size computation can overflow.
    static constexpr int64_t maxSize = int64_t{1} << 30;

    // The size allocate() makes for a request: the request itself, between 8 and maxSize.
    static int64_t sizeFor(int64_t requestedSize)
    {
        return std::min(std::max(requestedSize, int64_t{8}), maxSize);
    }

    void allocate(int64_t requestedSize);
    void clear();

    bool isAllocated() const { return ringSize > 0; }
    int64_t size() const { return ringSize; }

    // Positions are written one after the other, so the lap moves on by whole sizes and a compare
    // finds the slot. Slot 0 is also kept one past the end, so an interpolated read of the last slot
    // finds its neighbour without wrapping.
    void write(int64_t position, float l, float r)
    {
        if (static_cast<uint64_t>(position - lapStart) >= static_cast<uint64_t>(ringSize))
            moveToLapOf(position);
        const auto slot = static_cast<size_t>(position - lapStart);
        left[slot] = l;
        right[slot] = r;
        if (slot == 0)
        {
            left[static_cast<size_t>(ringSize)] = l;
            right[static_cast<size_t>(ringSize)] = r;
        }
    }

    // count consecutive samples from position on; right may be null (mono: the left side on both).
    void writeBlock(int64_t position, const float* l, const float* r, int count);

    float leftAt(int64_t position) const { return left[slotOf(position)]; }
    float rightAt(int64_t position) const { return right[slotOf(position)]; }

    // Linear read at the fractional position base + offset, clamped to what is stored: `newest` is the
    // sample written last, and the oldest readable one is size - 4 behind it, which keeps a small
    // margin from the slot about to be overwritten. The whole part stays an integer count from base,
    // so the fraction read is the offset's own and does not depend on how far the running count has
    // gone: a replay sounds the same however long the engine ran before it started.
    StereoSample readFrom(int64_t base, double offset, int64_t newest) const
    {
        const auto newestOffset = static_cast<double>(newest - base);
        const double o = std::min(newestOffset, std::max(newestOffset - readableSpan, offset));
        const int64_t whole = floorToInt64(o);
        const auto frac = static_cast<float>(o - static_cast<double>(whole));
        const size_t slot0 = slotOf(base + whole);
        const size_t slot1 = o < newestOffset ? slot0 + 1 : slot0;
        const float l0 = left[slot0], r0 = right[slot0];
        return {l0 + (left[slot1] - l0) * frac, r0 + (right[slot1] - r0) * frac};
    }

    // The same read at an absolute position.
    StereoSample readClamped(double position, int64_t newest) const { return readFrom(0, position, newest); }

private:
    // Out of line, so the per-sample reads and writes that inline stay short.
    void moveToLapOf(int64_t position);
    size_t farSlotOf(int64_t position) const;

    // A read falls in the lap being written or the one before it; anything else (a position read
    // before any write near it) takes the division.
    size_t slotOf(int64_t position) const
    {
        int64_t offset = position - lapStart;
        if (offset < 0)
            offset += ringSize;
        if (static_cast<uint64_t>(offset) < static_cast<uint64_t>(ringSize))
            return static_cast<size_t>(offset);
        return farSlotOf(position);
    }

    std::vector<float> left, right; // ringSize slots, then slot 0 again
    int64_t ringSize = 0;
    double readableSpan = 0.0; // ringSize - 4: how far back from the newest sample a read may reach
    int64_t lapStart = 0;      // a multiple of the size: the lap the last write fell in starts here
};

} // namespace jittle
