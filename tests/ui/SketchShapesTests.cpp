/*
 * Checks the table of ready-made sketch shapes in two ways: by replaying a user's gestures on the
 * pad fixture, and by calling the table's lookup functions directly. Each Gesture is one click,
 * drag, Shift-drag, tools-menu item or double click, together with the grid and snap it runs
 * under, and drawnShapes pairs each shape name with the gestures that draw it. SketchShapesDrawn
 * turns gestures into pad calls. It clears heights before each drawing and restores grid 16 and
 * snap 0 after it, so every shape starts from the same state. The plain tests check the table
 * itself: sixteenth heights, unique names, spacing between shapes, match tolerance and wrapping of
 * previous and next.
 */
#include "SketchPadFixture.h"

#include "ui/components/SketchShapes.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{
using Heights = std::array<float, 16>;

// One thing a user does on the pad. Positions are in steps (the middle of step 3 is 3), heights 0..1.
struct Gesture
{
    enum Kind
    {
        click,       // press and release at (fromStep, fromHeight)
        line,        // press at the first point, one fast drag to the second, release
        flatLine,    // the same with Shift held: every touched cell at the first point's height
        tool,        // a tools-menu item, by its ID
        doubleClick, // clears the bar
    };

    Kind kind;
    // The to-point is used only by line and flatLine; at() maps both points to pad pixels.
    float fromStep = 0, fromHeight = 0, toStep = 0, toHeight = 0;
    // perform passes this to setGrid before every gesture, so gestures that do not name a grid run
    // at 16.
    int grid = 16;
    int toolId = 0;
    // perform passes this to setSnap before every gesture, so only gestures made with snapped()
    // run with a non-zero snap.
    float snap = 0;
};

Gesture clickAt(float step, float height, int grid = 16)
{
    // Aggregate order fills kind, fromStep, fromHeight, toStep, toHeight and grid; toolId and snap
    // keep 0.
    return {Gesture::click, step, height, step, height, grid};
}
Gesture lineFrom(float fromStep, float fromHeight, float toStep, float toHeight, int grid = 16)
{
    return {Gesture::line, fromStep, fromHeight, toStep, toHeight, grid};
}
Gesture flatLine(float fromStep, float height, float toStep)
{
    // The end height repeats the start height, but the flat result comes from perform holding
    // Shift, not from the end point.
    return {Gesture::flatLine, fromStep, height, toStep, height};
}
Gesture toolItem(int id)
{
    // Only the kind is set, so perform still calls setGrid(16) and setSnap(0) before applyTool.
    Gesture g{Gesture::tool};
    g.toolId = id;
    return g;
}
Gesture snapped(Gesture g, float snap)
{
    g.snap = snap;
    return g;
}

std::vector<Gesture> clicksAtTop(std::initializer_list<int> steps)
{
    std::vector<Gesture> gestures;
    for (int step : steps)
        gestures.push_back(clickAt(static_cast<float>(step), 1.0f));
    return gestures;
}

// The left side is taken by value and extended, so rampUp + flip leaves rampUp unchanged for its
// own entry.
std::vector<Gesture> operator+(std::vector<Gesture> a, const std::vector<Gesture>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The tool is applied straight after draw() has cleared the pad; "Wall" is only this, and Pump and
// Gallop start from it before lowering steps.
const Gesture upsideDownOnEmpty = toolItem(SketchPad::upsideDown);

// Every ready-made shape as a user would draw it, in the order the groove bar steps through them.
struct DrawnShape
{
    const char* name;
    std::vector<Gesture> gestures;
};

// The order must match sketchShapes index for index; the second test checks the count and each
// index.
std::vector<DrawnShape> drawnShapes()
{
    const auto fourFloor = clicksAtTop({0, 4, 8, 12});
    const std::vector<Gesture> rampUp{lineFrom(0, 1 / 16.0f, 15, 1)};
    const std::vector<Gesture> saw{lineFrom(0, 1, 3, 0.25f), lineFrom(4, 1, 7, 0.25f),
                                   lineFrom(8, 1, 11, 0.25f), lineFrom(12, 1, 15, 0.25f)};
    // One line drawn with the grid set to 4 instead of 16.
    const std::vector<Gesture> stairsUp{lineFrom(0, 0.25f, 15, 1, 4)};
    const std::vector<Gesture> flip{toolItem(SketchPad::flip)};
    const std::vector<Gesture> wall{upsideDownOnEmpty};
    return {
        {"Blank", {clickAt(5, 0.7f), {Gesture::doubleClick, 9, 0.4f}}},
        {"Four Floor", fourFloor},
        {"Offbeat",
         fourFloor + std::vector<Gesture>{toolItem(SketchPad::shiftRight), toolItem(SketchPad::shiftRight)}},
        {"Backbeat", {snapped(clickAt(4, 0.93f), 1.0f), snapped(clickAt(12, 0.9f), 1.0f)}},
        {"Eighths", clicksAtTop({0, 2, 4, 6, 8, 10, 12, 14})},
        {"Wall", wall},
        {"Ramp Up", rampUp},
        {"Ramp Down", rampUp + flip},
        {"Two Ramps", {lineFrom(0, 0.125f, 7, 1), lineFrom(8, 0.125f, 15, 1)}},
        {"Saw", saw},
        {"Reverse Saw", saw + flip},
        {"Triangle", {lineFrom(0, 0.125f, 7, 1), lineFrom(8, 1, 15, 0.125f)}},
        {"Valley", {lineFrom(0, 1, 7, 0.125f), lineFrom(8, 0.125f, 15, 1)}},
        {"End Fill", {lineFrom(12, 0.5f, 14, 1), clickAt(15, 1)}},
        {"Last Beat", {clickAt(13, 1, 4)}},
        {"Half Bar", {clickAt(9, 1, 2)}},
        {"Pump", wall + std::vector<Gesture>{clickAt(0, 0), clickAt(4, 0), clickAt(8, 0), clickAt(12, 0),
                                             clickAt(1, 0.5f), clickAt(5, 0.5f), clickAt(9, 0.5f),
                                             clickAt(13, 0.5f)}},
        {"Gallop", wall + std::vector<Gesture>{clickAt(1, 0), clickAt(5, 0), clickAt(9, 0), clickAt(13, 0)}},
        {"Tresillo", clicksAtTop({0, 3, 6, 8, 11, 14})},
        {"Clave", clicksAtTop({0, 3, 6, 10, 12})},
        {"Dotted", clicksAtTop({0, 3, 6, 9, 12, 15})},
        {"Stairs Up", stairsUp},
        {"Stairs Down", stairsUp + flip},
        {"Accents",
         std::vector<Gesture>{flatLine(0, 0.25f, 15)} + clicksAtTop({0, 4, 8, 12}) +
             std::vector<Gesture>{clickAt(2, 0.5f), clickAt(6, 0.5f), clickAt(10, 0.5f), clickAt(14, 0.5f)}},
        {"Tail Chase", clicksAtTop({3, 7, 10, 11, 13, 14, 15})},
        {"Snare Chase", {clickAt(4, 1), clickAt(5, 0.5f), lineFrom(12, 1, 15, 0.25f)}},
    };
}

class SketchShapesDrawn : public SketchPadTest
{
protected:
    juce::Point<float> at(float step, float height) const
    {
        // For example step 2.5 gives x = xForStep(0) + 2.5 * stepWidth; the height goes through
        // the fixture's yFor.
        return {xForStep(0) + stepWidth * step, yFor(height)};
    }

    void perform(const Gesture& g)
    {
        setGrid(g.grid);
        setSnap(g.snap);
        const auto shift = testing_support::leftButton(juce::ModifierKeys::shiftModifier);
        switch (g.kind)
        {
        case Gesture::click:
            click(at(g.fromStep, g.fromHeight));
            break;
        case Gesture::line:
        case Gesture::flatLine:
        {
            // A flatLine differs from a line only in that Shift is held during both the press and
            // the drag.
            const auto mods = g.kind == Gesture::flatLine ? shift : testing_support::leftButton();
            press(at(g.fromStep, g.fromHeight), mods);
            dragTo(at(g.toStep, g.toHeight), mods);
            release();
            break;
        }
        case Gesture::tool:
            pad.applyTool(g.toolId);
            break;
        case Gesture::doubleClick:
            // A plain press and release comes first, then a double-click event with a click count
            // of 2.
            press(at(g.fromStep, g.fromHeight));
            release();
            pad.mouseDoubleClick(testing_support::mouseEvent(pad, at(g.fromStep, g.fromHeight),
                                                             testing_support::leftButton(), 2));
            break;
        }
    }

    void draw(const DrawnShape& shape)
    {
        // All-zero heights, so tools such as upsideDown and every later click act on the same
        // empty bar.
        setHeights({});
        for (const auto& gesture : shape.gestures)
            perform(gesture);
        // Restores the defaults so that the next shape, and loadShape or findMatchingShape
        // afterwards, are not run under a drawing's grid or snap.
        setGrid(16);
        setSnap(0);
    }
};

TEST_F(SketchShapesDrawn, EveryShapeDrawnByHandIsRecognisedByName)
{
    for (const auto& shape : drawnShapes())
    {
        SCOPED_TRACE(shape.name);
        draw(shape);
        // -1 means no shape matched, which ASSERT_GE rejects before the table is indexed.
        const int found = pad.findMatchingShape();
        ASSERT_GE(found, 0) << "not recognised";
        EXPECT_EQ(std::string(sketchShapes[static_cast<size_t>(found)].name), shape.name);
    }
}

// The groove bar's order is the table's: loading shape i gives what drawing the i-th shape gives.
TEST_F(SketchShapesDrawn, LoadingEachShapeInTurnGivesTheHeightsItsDrawingGives)
{
    const auto shapes = drawnShapes();
    ASSERT_EQ(shapes.size(), static_cast<size_t>(numSketchShapes));
    for (int index = 0; index < numSketchShapes; ++index)
    {
        const auto& shape = shapes[static_cast<size_t>(index)];
        SCOPED_TRACE(shape.name);
        draw(shape);
        const auto drawn = heights();
        // 0.3 is not a multiple of 1/16 (4.8 sixteenths), so any step that loadShape failed to
        // overwrite would show.
        setHeights(
            {0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f});
        pad.loadShape(index);
        expectHeights(drawn, 0.0011f);
        EXPECT_EQ(pad.findMatchingShape(), index);
    }
}

// What keeps recognition unambiguous: exact sixteenths, distinct names, and no two shapes within
// reach of one tolerance of each other.
TEST(SketchShapes, ShapesAreSixteenthsWithDistinctNamesAndFarApart)
{
    std::set<std::string> names;
    for (const auto& shape : sketchShapes)
    {
        EXPECT_TRUE(names.insert(shape.name).second) << shape.name << " twice";
        for (float height : shape.heights)
        {
            EXPECT_GE(height, 0.0f) << shape.name;
            EXPECT_LE(height, 1.0f) << shape.name;
            // A height is accepted only if it is a whole number of sixteenths: 0.25 gives 4 and
            // passes, 0.3 gives 4.8 and fails.
            EXPECT_EQ(height * 16.0f, std::round(height * 16.0f)) << shape.name;
        }
    }
    for (size_t a = 0; a < sketchShapes.size(); ++a)
        for (size_t b = a + 1; b < sketchShapes.size(); ++b)
        {
            float largest = 0.0f;
            for (size_t step = 0; step < 16; ++step)
                largest = std::max(largest,
                                   std::abs(sketchShapes[a].heights[step] - sketchShapes[b].heights[step]));
            // 0.1875 is 3/16: every pair of shapes must differ by at least three sixteenths in
            // some step.
            EXPECT_GE(largest, 0.1875f) << sketchShapes[a].name << " and " << sketchShapes[b].name;
        }
}

TEST(SketchShapes, EveryShapeIsRecognisedAsItselfAlsoSlightlyOff)
{
    for (int i = 0; i < numSketchShapes; ++i)
    {
        const auto& shape = sketchShapes[static_cast<size_t>(i)];
        auto heights = shape.heights;
        EXPECT_EQ(findShapeMatching(heights), i) << shape.name;

        // 0.003 off in every step, alternately up and down, still counts as the shape.
        for (size_t step = 0; step < heights.size(); ++step)
            heights[step] += (step % 2 == 0 ? 0.003f : -0.003f);
        // Each step is off by 0.003 in turn, up on even steps and down on odd ones, and the shape
        // is still found.
        EXPECT_EQ(findShapeMatching(heights), i) << shape.name << " off by 0.003";

        // One step further off than the tolerance and it is a drawing of the user's own.
        heights = shape.heights;
        // Step 7 moves toward the middle so it stays inside 0..1: 1 becomes 0.995 and 0 becomes
        // 0.005.
        heights[7] += heights[7] > 0.5f ? -0.005f : 0.005f;
        EXPECT_EQ(findShapeMatching(heights), -1) << shape.name << " off by 0.005";
    }
}

TEST(SketchShapes, ToleranceIsStrict)
{
    Heights heights{};
    // Index 0 is Blank, whose heights are all zero.
    EXPECT_EQ(findShapeMatching(heights), 0) << "all zeros is Blank, not a drawing";
    heights[3] = 0.004f;
    // 0.004 is already rejected while 0.0039 matches, so the tolerance is a strict bound just
    // under 0.004.
    EXPECT_EQ(findShapeMatching(heights), -1);
    heights[3] = 0.0039f;
    EXPECT_EQ(findShapeMatching(heights), 0);
    heights[3] = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, and the result is no match rather than Blank.
    EXPECT_EQ(findShapeMatching(heights), -1);
}

TEST(SketchShapes, PreviousAndNextWrapAndStartFromNoMatch)
{
    struct Row
    {
        int current, previous, next;
    };
    // Indices run 0..25; -1 (no match) steps like 0, going back to 25 and forward to 1, while 25
    // wraps forward to 0.
    const Row rows[] = {{-1, 25, 1}, {0, 25, 1}, {1, 0, 2}, {12, 11, 13}, {25, 24, 0}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(previousShapeIndex(row.current), row.previous) << "from " << row.current;
        EXPECT_EQ(nextShapeIndex(row.current), row.next) << "from " << row.current;
    }
}
} // namespace
