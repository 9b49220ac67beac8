#pragma once

#include <cstdint>

namespace jittle
{

// What the drawn sketch bar drives, as stored in st_sketch_mode (clamped to 0..2 by the engine).
enum class SketchMode : int32_t
{
    time = 0,   // delay the input by whole sixteenths
    volume = 1, // turn the gain stage down
    filter = 2  // close the filter stage
};

// The modes' names as the MODE choice shows them, in stored order.
inline constexpr const char* sketchModeNames[] = {"TIME", "VOL", "FILTER"};
inline constexpr int numSketchModes = static_cast<int>(sizeof(sketchModeNames) / sizeof(sketchModeNames[0]));

} // namespace jittle
