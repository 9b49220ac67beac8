#pragma once

#include "PlaybackEvent.h"
#include "StereoHistory.h"
#include "StereoSample.h"

#include <cstdint>

namespace jittle
{

// One output sample of an event at the current writePos, read back from the input history.
StereoSample renderEvent(const PlaybackEvent& event, const StereoHistory& inputHistory, int64_t writePos,
                         int fadeLength);

// Linear blend from `from` (t = 0) to `to` (t = 1).
inline StereoSample blend(StereoSample from, StereoSample to, float t)
{
    return {from.left + (to.left - from.left) * t, from.right + (to.right - from.right) * t};
}

} // namespace jittle
