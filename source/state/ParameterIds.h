#pragma once

#include <juce_core/juce_core.h>

// Parameter IDs as hosts, presets and the editor know them. Stored projects and preset files
// refer to parameters by these strings, so they never change. ParameterTable describes each.
namespace ParameterIds
{
inline constexpr const char* rate = "st_rate";
inline constexpr const char* freeMs = "st_free_ms";
inline constexpr const char* seed = "st_seed";
inline constexpr const char* half = "jt_half";
inline constexpr const char* repeat = "jt_repeat";
inline constexpr const char* reverse = "jt_reverse";
inline constexpr const char* stop = "jt_stop";
inline constexpr const char* scratch = "jt_scratch";
inline constexpr const char* gate = "jt_gate";
inline constexpr const char* pump = "jt_pump";
inline constexpr const char* filter = "jt_filter";
inline constexpr const char* drive = "jt_drive";
inline constexpr const char* liquid = "jt_liquid";
inline constexpr const char* pan = "jt_pan";
inline constexpr const char* sketch = "st_sketch";
inline constexpr const char* sketchMode = "st_sketch_mode";
inline constexpr const char* mix = "mix";
inline constexpr const char* gain = "gain";
inline constexpr const char* bypass = "bypass";

// The height of sketch step index (0..15): "st_sk0" .. "st_sk15".
juce::String sketchStep(int index);

// Every parameter presets store, load and compare (all but bypass), in host order.
const juce::StringArray& presetParameterIds();

// All 35 IDs in host order.
const juce::StringArray& allParameterIds();
} // namespace ParameterIds
