#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

// The length of the pieces a run is processed in. The host's bufs:maxBlockLength when it gives a
// sane one; none, zero, a negative or a huge one gives pieces of the largest sane length, so that no
// host can make the plug-in allocate a huge buffer, and longer runs are cut into pieces.
namespace Lv2BlockLength
{
inline constexpr int largest = 8192;

inline int chunkFor(std::optional<int64_t> maxBlockLength)
{
    if (!maxBlockLength.has_value() || *maxBlockLength <= 0)
        return largest;
    return static_cast<int>(std::min<int64_t>(*maxBlockLength, largest));
}
} // namespace Lv2BlockLength
