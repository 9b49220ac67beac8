#include "ui/components/SketchShapes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
using Heights = std::array<float, 16>;

struct ShapeRow
{
    const char* name;
    Heights heights;
};

// The reference table, row by row.
const ShapeRow expectedShapes[] = {
    {"Blank", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Four Floor", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
    {"Offbeat", {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}},
    {"Backbeat", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
    {"Eighths", {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}},
    {"Wall", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"Ramp Up",
     {1 / 16.f, 2 / 16.f, 3 / 16.f, 4 / 16.f, 5 / 16.f, 6 / 16.f, 7 / 16.f, 8 / 16.f, 9 / 16.f, 10 / 16.f,
      11 / 16.f, 12 / 16.f, 13 / 16.f, 14 / 16.f, 15 / 16.f, 1}},
    {"Ramp Down",
     {1, 15 / 16.f, 14 / 16.f, 13 / 16.f, 12 / 16.f, 11 / 16.f, 10 / 16.f, 9 / 16.f, 8 / 16.f, 7 / 16.f,
      6 / 16.f, 5 / 16.f, 4 / 16.f, 3 / 16.f, 2 / 16.f, 1 / 16.f}},
    {"Two Ramps",
     {.125f, .25f, .375f, .5f, .625f, .75f, .875f, 1, .125f, .25f, .375f, .5f, .625f, .75f, .875f, 1}},
    {"Saw", {1, .75f, .5f, .25f, 1, .75f, .5f, .25f, 1, .75f, .5f, .25f, 1, .75f, .5f, .25f}},
    {"Reverse Saw", {.25f, .5f, .75f, 1, .25f, .5f, .75f, 1, .25f, .5f, .75f, 1, .25f, .5f, .75f, 1}},
    {"Triangle",
     {.125f, .25f, .375f, .5f, .625f, .75f, .875f, 1, 1, .875f, .75f, .625f, .5f, .375f, .25f, .125f}},
    {"Valley",
     {1, .875f, .75f, .625f, .5f, .375f, .25f, .125f, .125f, .25f, .375f, .5f, .625f, .75f, .875f, 1}},
    {"End Fill", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, .5f, .75f, 1, 1}},
    {"Last Beat", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
    {"Half Bar", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"Pump", {0, .5f, 1, 1, 0, .5f, 1, 1, 0, .5f, 1, 1, 0, .5f, 1, 1}},
    {"Gallop", {1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1}},
    {"Tresillo", {1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0}},
    {"Clave", {1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
    {"Dotted", {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}},
    {"Stairs Up", {.25f, .25f, .25f, .25f, .5f, .5f, .5f, .5f, .75f, .75f, .75f, .75f, 1, 1, 1, 1}},
    {"Stairs Down", {1, 1, 1, 1, .75f, .75f, .75f, .75f, .5f, .5f, .5f, .5f, .25f, .25f, .25f, .25f}},
    {"Accents", {1, .25f, .5f, .25f, 1, .25f, .5f, .25f, 1, .25f, .5f, .25f, 1, .25f, .5f, .25f}},
    {"Tail Chase", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 1}},
    {"Snare Chase", {0, 0, 0, 0, 1, .5f, 0, 0, 0, 0, 0, 0, 1, .75f, .5f, .25f}},
};

TEST(SketchShapes, TableHoldsTheTwentySixShapesInOrder)
{
    ASSERT_EQ(sketchShapes.size(), std::size(expectedShapes));
    for (size_t i = 0; i < sketchShapes.size(); ++i)
    {
        EXPECT_EQ(std::string(sketchShapes[i].name), expectedShapes[i].name) << "index " << i;
        EXPECT_EQ(sketchShapes[i].heights, expectedShapes[i].heights) << expectedShapes[i].name;
    }
}

TEST(SketchShapes, EveryShapeIsRecognisedAsItselfAlsoSlightlyOff)
{
    for (int i = 0; i < numSketchShapes; ++i)
    {
        auto heights = expectedShapes[i].heights;
        EXPECT_EQ(findShapeMatching(heights), i) << expectedShapes[i].name;

        // 0.003 off in every step, alternately up and down, still counts as the shape.
        for (size_t step = 0; step < heights.size(); ++step)
            heights[step] += (step % 2 == 0 ? 0.003f : -0.003f);
        EXPECT_EQ(findShapeMatching(heights), i) << expectedShapes[i].name << " off by 0.003";

        // One step further off than the tolerance and it is a drawing of the user's own.
        heights = expectedShapes[i].heights;
        heights[7] += heights[7] > 0.5f ? -0.005f : 0.005f;
        EXPECT_EQ(findShapeMatching(heights), -1) << expectedShapes[i].name << " off by 0.005";
    }
}

TEST(SketchShapes, ToleranceIsStrict)
{
    Heights heights{};
    EXPECT_EQ(findShapeMatching(heights), 0) << "all zeros is Blank, not a drawing";
    heights[3] = 0.004f;
    EXPECT_EQ(findShapeMatching(heights), -1);
    heights[3] = 0.0039f;
    EXPECT_EQ(findShapeMatching(heights), 0);
    heights[3] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(findShapeMatching(heights), -1);
}

TEST(SketchShapes, PreviousAndNextWrapAndStartFromNoMatch)
{
    struct Row
    {
        int current, previous, next;
    };
    const Row rows[] = {{-1, 25, 1}, {0, 25, 1}, {1, 0, 2}, {12, 11, 13}, {25, 24, 0}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(previousShapeIndex(row.current), row.previous) << "from " << row.current;
        EXPECT_EQ(nextShapeIndex(row.current), row.next) << "from " << row.current;
    }
}
} // namespace
