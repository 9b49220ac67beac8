#pragma once

#include <array>

// The named ready-made sketches. Their order is part of the behaviour: menu item IDs, the groove
// bar's previous/next order and the recognised index all count in it.
struct SketchShape
{
    const char* name;
    std::array<float, 16> heights;
};

inline constexpr int numSketchShapes = 26;

extern const std::array<SketchShape, numSketchShapes> sketchShapes;

// Index of the first shape whose every height lies strictly within 0.004 of `heights`, or -1.
int findShapeMatching(const std::array<float, 16>& heights);

// The groove bar's stepping order, wrapping at both ends. From no match (-1) previous is the
// last shape and next is the first after "Blank".
int previousShapeIndex(int current);
int nextShapeIndex(int current);
