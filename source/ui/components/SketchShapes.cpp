/*
 * Holds the table of ready-made sketches and the lookups over it. findShapeMatching scans the
 * table in order and returns the first entry within tolerance of the given heights, so table order
 * settles any overlap; previousShapeIndex and nextShapeIndex step through indices with wraparound
 * at both ends.
 */
#include "ui/components/SketchShapes.h"

#include <cmath>

// Every height is an exact multiple of 1/16.
const std::array<SketchShape, numSketchShapes> sketchShapes{{
    {"Blank", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Four Floor", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
    {"Offbeat", {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}},
    {"Backbeat", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
    {"Eighths", {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}},
    {"Wall", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"Ramp Up",
     {0.0625f, 0.125f, 0.1875f, 0.25f, 0.3125f, 0.375f, 0.4375f, 0.5f, 0.5625f, 0.625f, 0.6875f, 0.75f,
      0.8125f, 0.875f, 0.9375f, 1}},
    {"Ramp Down",
     {1, 0.9375f, 0.875f, 0.8125f, 0.75f, 0.6875f, 0.625f, 0.5625f, 0.5f, 0.4375f, 0.375f, 0.3125f, 0.25f,
      0.1875f, 0.125f, 0.0625f}},
    {"Two Ramps",
     {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f,
      0.875f, 1}},
    {"Saw", {1, 0.75f, 0.5f, 0.25f, 1, 0.75f, 0.5f, 0.25f, 1, 0.75f, 0.5f, 0.25f, 1, 0.75f, 0.5f, 0.25f}},
    {"Reverse Saw",
     {0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1}},
    {"Triangle",
     {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1, 1, 0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f,
      0.125f}},
    {"Valley",
     {1, 0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f,
      0.875f, 1}},
    {"End Fill", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.75f, 1, 1}},
    {"Last Beat", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
    {"Half Bar", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"Pump", {0, 0.5f, 1, 1, 0, 0.5f, 1, 1, 0, 0.5f, 1, 1, 0, 0.5f, 1, 1}},
    {"Gallop", {1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1}},
    {"Tresillo", {1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0}},
    {"Clave", {1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
    {"Dotted", {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}},
    {"Stairs Up",
     {0.25f, 0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 0.75f, 0.75f, 1, 1, 1, 1}},
    {"Stairs Down",
     {1, 1, 1, 1, 0.75f, 0.75f, 0.75f, 0.75f, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 0.25f}},
    {"Accents", {1, 0.25f, 0.5f, 0.25f, 1, 0.25f, 0.5f, 0.25f, 1, 0.25f, 0.5f, 0.25f, 1, 0.25f, 0.5f, 0.25f}},
    {"Tail Chase", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 1}},
    {"Snare Chase", {0, 0, 0, 0, 1, 0.5f, 0, 0, 0, 0, 0, 0, 1, 0.75f, 0.5f, 0.25f}},
}};

int findShapeMatching(const std::array<float, 16>& heights)
{
    // Parameters store heights in steps of 0.001, so a loaded shape reads back up to 0.0005 off;
    // the tolerance covers that without letting a drawn variation pass. A NaN never matches.
    constexpr float tolerance = 0.004f;
    // Index 0 is checked first, so heights all within 0.004 of zero read as Blank.
    for (int index = 0; index < numSketchShapes; ++index)
    {
        const auto& shape = sketchShapes[static_cast<size_t>(index)];
        bool matches = true;
        // The loop stops at the first step off by the tolerance or more: 0.5004 against 0.5
        // passes, 0.504 does not.
        for (size_t step = 0; step < heights.size() && matches; ++step)
            matches = std::abs(heights[step] - shape.heights[step]) < tolerance;
        if (matches)
            return index;
    }
    // Any drawing that matches no entry, including one holding a NaN, gives -1.
    return -1;
}

int previousShapeIndex(int current)
{
    // From no match, previous lands on the last entry, index 25.
    if (current < 0)
        return numSketchShapes - 1;
    // Adding numSketchShapes first keeps the operand non-negative, so % wraps cleanly: from 0 it
    // gives (0 + 26 - 1) % 26 = 25.
    return (current + numSketchShapes - 1) % numSketchShapes;
}

int nextShapeIndex(int current)
{
    // From no match, next skips Blank and lands on index 1.
    if (current < 0)
        return 1;
    // From the last entry it wraps to Blank: (25 + 26 + 1) % 26 = 0.
    return (current + numSketchShapes + 1) % numSketchShapes;
}
