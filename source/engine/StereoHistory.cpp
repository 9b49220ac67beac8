/*
 * Keeps a stereo history in a ring of ringSize slots per channel, addressed by absolute sample
 * position. lapStart is the absolute position of slot 0 in the current lap. writeBlock copies
 * input run by run up to the lap's end, while farSlotOf finds a position's slot regardless of lap.
 */
#include "StereoHistory.h"

#include <algorithm>
#include <cstddef>

namespace jittle
{

namespace
{

int64_t positiveRemainder(int64_t position, int64_t size)
{
    // Turns C++'s negative remainders positive: position -5 in a ring of 1024 gives slot 1019.
    const int64_t remainder = position % size;
    return remainder < 0 ? remainder + size : remainder;
}

} // namespace

void StereoHistory::allocate(int64_t requestedSize)
{
    ringSize = sizeFor(requestedSize);
    readableSpan = static_cast<double>(ringSize - 4);
    // One slot more than the ring, which holds the spare copy of slot 0.
    left.assign(static_cast<size_t>(ringSize) + 1, 0.0f);
    right.assign(static_cast<size_t>(ringSize) + 1, 0.0f);
    lapStart = 0;
}

void StereoHistory::clear()
{
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
    lapStart = 0;
}

void StereoHistory::writeBlock(int64_t position, const float* l, const float* r, int count)
{
    // With no right channel, the left input fills both sides.
    const float* rightSource = r != nullptr ? r : l;
    for (int done = 0; done < count;)
    {
        // One run up to the end of the lap: a plain copy, with the spare copy of slot 0 beside it.
        write(position + done, l[done], rightSource[done]);
        const auto slot = static_cast<size_t>(position + done - lapStart);
        // The run stops at the ring's end: from slot 1000 of 1024 with 100 samples, 24 go here and
        // the rest go in the next pass.
        const int run =
            static_cast<int>(std::min<int64_t>(count - done, ringSize - static_cast<int64_t>(slot)));
        std::copy(l + done + 1, l + done + run, left.begin() + static_cast<std::ptrdiff_t>(slot) + 1);
        std::copy(rightSource + done + 1, rightSource + done + run,
                  right.begin() + static_cast<std::ptrdiff_t>(slot) + 1);
        done += run;
    }
}

void StereoHistory::moveToLapOf(int64_t position)
{
    // For example, position 2050 in a ring of 1024 gives a lapStart of 2048.
    lapStart = position - positiveRemainder(position, ringSize);
}

size_t StereoHistory::farSlotOf(int64_t position) const
{
    return static_cast<size_t>(positiveRemainder(position, ringSize));
}

} // namespace jittle
