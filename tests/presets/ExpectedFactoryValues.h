#pragma once

#include "state/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <map>
#include <vector>

// The fourteen factory presets, each parameter at the value its preset sets, written out independently
// of the table in the plug-in: the resolved values of every parameter any preset changes, with all
// others at their defaults.
namespace ExpectedFactoryValues
{
struct Row
{
    const char* name;
    float rate;
    float seed;
    // half, repeat, reverse, stop, scratch, gate, pump, filter, drive, liquid, pan
    std::array<float, 11> effects;
    float sketch;
};

inline const std::vector<Row>& rows()
{
    // clang-format off
    static const std::vector<Row> table {
        // name            rate  seed     half  rep   rev   stop  scr   gate  pump  filt  drv   liq   pan    sketch
        { "Init",          1, 42,   { 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0 },    0 },
        { "Half Time",     1, 42,   { 1.0f, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0 },    0 },
        { "Fill Machine",  2, 42,   { 0,    0.75f,0,    0,    0,    0,    0,    0,    0,    0,    0 },    0 },
        { "Rewind",        0, 42,   { 0,    0,    0.7f, 0,    0,    0,    0,    0,    0,    0,    0 },    0 },
        { "Tape Stop",     0, 42,   { 0,    0,    0,    0.6f, 0,    0,    0,    0,    0,    0,    0 },    0 },
        { "DJ Hands",      1, 42,   { 0,    0.3f, 0,    0,    0.7f, 0,    0,    0,    0,    0,    0 },    0 },
        { "Trance Gate",   2, 42,   { 0,    0,    0,    0,    0,    1.0f, 0,    0,    0,    0,    0 },    0 },
        { "Sidechain",     1, 42,   { 0,    0,    0,    0,    0,    0,    0.8f, 0,    0,    0,    0 },    0 },
        { "Filter Dive",   0, 42,   { 0,    0,    0,    0,    0,    0,    0,    0.85f,0,    0,    0 },    0 },
        { "Fried",         1, 42,   { 0,    0,    0,    0,    0,    0,    0,    0.3f, 0.7f, 0,    0 },    0 },
        { "Jet Wash",      1, 42,   { 0,    0,    0,    0,    0,    0,    0,    0,    0,    0.8f, 0.4f }, 0 },
        { "Drum Breaker",  2, 174,  { 0,    0.6f, 0.3f, 0.2f, 0,    0.35f,0,    0,    0,    0,    0 },    0 },
        { "Sketchy",       1, 42,   { 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0 },    1.0f },
        { "Stand Back",    2, 1337, { 0,    0.7f, 0.4f, 0.3f, 0.4f, 0.5f, 0.3f, 0.5f, 0.4f, 0.3f, 0.5f }, 0 },
    };
    // clang-format on
    return table;
}

inline const std::array<float, 16> sketchySteps{0, 0, 0,    0.5f,  0, 0,     0.25f, 0.5f,
                                                0, 0, 0.5f, 0.75f, 0, 0.25f, 0.5f,  1.0f};

// All 34 preset parameter values of one row.
inline std::map<juce::String, float> valuesOf(const Row& row)
{
    std::map<juce::String, float> values{
        {"st_rate", row.rate},    {"st_free_ms", 125.0f}, {"st_seed", row.seed}, {"st_sketch", row.sketch},
        {"st_sketch_mode", 0.0f}, {"mix", 1.0f},          {"gain", 0.0f}};
    for (size_t i = 0; i < row.effects.size(); ++i)
        values[ParameterTable::effectIds[i]] = row.effects[i];
    const bool isSketchy = juce::String(row.name) == "Sketchy";
    for (size_t k = 0; k < sketchySteps.size(); ++k)
        values["st_sk" + juce::String(static_cast<int>(k))] = isSketchy ? sketchySteps[k] : 0.0f;
    return values;
}
} // namespace ExpectedFactoryValues
