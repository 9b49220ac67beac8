#include "StereoHistory.h"

namespace jittle
{

namespace
{

int64_t positiveRemainder(int64_t position, int64_t size)
{
    const int64_t remainder = position % size;
    return remainder < 0 ? remainder + size : remainder;
}

} // namespace

void StereoHistory::allocate(int64_t requestedSize)
{
    ringSize = sizeFor(requestedSize);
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

void StereoHistory::moveToLapOf(int64_t position)
{
    lapStart = position - positiveRemainder(position, ringSize);
}

size_t StereoHistory::farSlotOf(int64_t position) const
{
    return static_cast<size_t>(positiveRemainder(position, ringSize));
}

} // namespace jittle
