#pragma once

#include <cstdint>

namespace jittle
{

// What the drawn sketch bar drives, as stored in st_sketch_mode.
enum class SketchMode : int32_t
{
    time = 0,   // delay the input by whole sixteenths
    volume = 1, // turn the gain stage down
    filter = 2  // close the filter stage
};

// The modes' names as the MODE choice shows them, in stored order.
inline constexpr const char* sketchModeNames[] = {"TIME", "VOL", "FILTER"};
inline constexpr int numSketchModes = static_cast<int>(sizeof(sketchModeNames) / sizeof(sketchModeNames[0]));

// The mode a stored number stands for: numbers outside the choices take the nearest one.
constexpr SketchMode sketchModeFrom(int32_t stored)
{
    return static_cast<SketchMode>(stored < 0 ? 0 : (stored >= numSketchModes ? numSketchModes - 1 : stored));
}

} // namespace jittle
