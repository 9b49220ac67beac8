#pragma once

// The window's size as a factor of its design size. The editor's resize limits, the scale a state
// stores and the snapshot tool's --scale all keep to these; the float the editor and the state use is
// the nearest float to each.
namespace WindowScale
{
inline constexpr double smallest = 0.6;
inline constexpr double largest = 1.3;
inline constexpr double standard = 1.0;
} // namespace WindowScale
