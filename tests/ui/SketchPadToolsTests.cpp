/*
 * Tests for the tools menu. They cover each tool's effect on the sixteen heights and its undo, and
 * the bounded random moves of Loosen heights. They also check that the undo history greys, walks
 * back, caps its depth and skips presses that change nothing, plus the menu's items, sub-menus,
 * ticks and result handling. A table pairs a tool and a snap item with before and after heights;
 * the test applies the tool, checks the result, then undoes and checks the original returns. Menu
 * results 102 to 116 set the grid, 200 to 300 set the snap, and the small ids name tools.
 */
#include "SketchPadFixture.h"

#include "ui/components/SketchShapes.h"

#include <algorithm>

namespace
{
using Heights = SketchPad::Heights;

// 0.05, 0.10, ..., 0.80: distinct heights that the parameters store exactly.
Heights ladder()
{
    Heights heights{};
    for (size_t i = 0; i < heights.size(); ++i)
        heights[i] = 0.05f * static_cast<float>(i + 1);
    return heights;
}

Heights rotatedLeft(Heights h)
{
    // Moves the first element to the end: the expected bar after shifting one step left with
    // wraparound.
    std::rotate(h.begin(), h.begin() + 1, h.end());
    return h;
}

Heights rotatedRight(Heights h)
{
    // Rotating the reversed range by one moves the last element to the front.
    std::rotate(h.rbegin(), h.rbegin() + 1, h.rend());
    return h;
}

Heights reversed(Heights h)
{
    std::reverse(h.begin(), h.end());
    return h;
}

Heights filled(float value)
{
    Heights h{};
    h.fill(value);
    return h;
}

// One table case: a trace label, the tool id, the snap item to select first, and the heights
// before and after.
struct ToolRow
{
    const char* name;
    int tool;
    int snapItem; // tools menu snap item, 200 = off
    Heights before, after;
};

// With snap off, Snap what's drawn moves each drawn step to its nearest quarter but not below
// 0.25, so 0.1 and 0.37 both become 0.25; steps at 0.001 or less count as empty and stay. At 50%
// each moves half way: 0.1 to 0.175, 0.9 to 0.95. Same height writes the mean of the drawn steps,
// (0.2 + 0.4 + 0.6) / 3 = 0.4, to those steps only, floored at 0.05 and snapped, so 0.3 becomes
// 0.25 at 100%. Upside down writes 1 - h to every step.
const ToolRow toolRows[] = {
    {"snap what's drawn pulls fully with snap off",
     SketchPad::snapWhatsDrawn,
     200,
     {0.1f, 0.3f, 0.6f, 0.001f, 0, 0.9f, 0.37f, 0.63f, 0, 0, 0, 0, 0, 0, 0, 0.5f},
     {0.25f, 0.25f, 0.5f, 0.001f, 0, 1, 0.25f, 0.75f, 0, 0, 0, 0, 0, 0, 0, 0.5f}},
    {"snap what's drawn pulls by the snap strength",
     SketchPad::snapWhatsDrawn,
     250,
     {0.6f, 0.1f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.9f},
     {0.55f, 0.175f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.95f}},
    {"same height averages the drawn steps",
     SketchPad::sameHeight,
     200,
     {0.2f, 0, 0.4f, 0, 0.6f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {0.4f, 0, 0.4f, 0, 0.4f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"same height never goes below 0.05",
     SketchPad::sameHeight,
     200,
     {0.01f, 0.03f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {0.05f, 0.05f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"same height snaps its level",
     SketchPad::sameHeight,
     300,
     {0.2f, 0.4f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {0.25f, 0.25f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"same height on an empty bar", SketchPad::sameHeight, 200, {}, {}},
    {"shift left", SketchPad::shiftLeft, 200, ladder(), rotatedLeft(ladder())},
    {"shift right", SketchPad::shiftRight, 200, ladder(), rotatedRight(ladder())},
    {"flip", SketchPad::flip, 200, ladder(), reversed(ladder())},
    {"upside down on an empty bar fills it", SketchPad::upsideDown, 200, {}, filled(1.0f)},
    {"upside down",
     SketchPad::upsideDown,
     200,
     {0.25f, 0, 1, 0.6f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {0.75f, 1, 0, 0.4f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"clear", SketchPad::clear, 200, ladder(), {}},
};

TEST_F(SketchPadTest, ToolsTransformTheBarAndOneUndoRestoresIt)
{
    for (const auto& row : toolRows)
    {
        SCOPED_TRACE(row.name);
        // Selecting the snap item first does not matter to the history, since settings push no
        // snapshot.
        pad.handleToolsMenuResult(row.snapItem);
        setHeights(row.before);

        pad.applyTool(row.tool);
        expectHeights(row.after);

        // A single undo must restore the whole bar, so each tool is one history entry however many
        // steps it writes.
        pad.applyTool(SketchPad::undo);
        expectHeights(row.before);
    }
}

TEST_F(SketchPadTest, ToolsWorkOnSingleStepsWhateverTheGrid)
{
    // The grid shapes drawing only; shift left still rotates by one step, not by one cell.
    setGrid(4);
    setHeights(ladder());
    pad.applyTool(SketchPad::shiftLeft);
    expectHeights(rotatedLeft(ladder()));
}

TEST_F(SketchPadTest, LoosenMovesDrawnStepsByAtMostATenthAndKeepsThemAboveTheFloor)
{
    // Step 2 at 0.06 sits just above the 0.05 floor and step 3 sits near the top; steps at 0 or
    // 0.001 are empty and must not move.
    const Heights before{0.5f, 0, 0.06f, 0.98f, 0.001f, 0.3f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1f};
    bool anyMoved = false;
    bool floorReached = false;
    // Loosen is random, so forty attempts give step 2 enough chances to be pushed onto the floor
    // and some step enough chances to move.
    for (int attempt = 0; attempt < 40; ++attempt)
    {
        setHeights(before);
        pad.applyTool(SketchPad::loosenHeights);
        for (int step = 0; step < 16; ++step)
        {
            const auto old = before[static_cast<size_t>(step)];
            const auto now = height(step);
            // Heights at or below 0.001 count as empty, the same threshold the other tools use.
            if (old <= 0.001f)
            {
                EXPECT_EQ(now, old) << "empty step " << step << " touched";
                continue;
            }
            EXPECT_GE(now, 0.05f - 0.0006f) << "step " << step;
            EXPECT_LE(now, 1.0f);
            EXPECT_LE(std::abs(now - old), 0.1f + 0.0006f) << "step " << step;
            anyMoved = anyMoved || std::abs(now - old) > 0.001f;
            floorReached = floorReached || (step == 2 && std::abs(now - 0.05f) < 0.0006f);
        }
    }
    EXPECT_TRUE(anyMoved);
    EXPECT_TRUE(floorReached) << "0.06 loosened downward stops at 0.05";
}

TEST_F(SketchPadTest, UndoIsGreyedInAFreshPadAndWalksBackThroughTheHistory)
{
    // Builds a fresh menu on each call so that the item's enabled flag reflects the history at
    // that moment.
    auto undoItem = [this]
    {
        for (const auto& item : testing_support::itemsOf(pad.buildToolsMenu()))
            if (item.itemID == SketchPad::undo)
                return item;
        ADD_FAILURE() << "no Undo item";
        return juce::PopupMenu::Item();
    };

    EXPECT_FALSE(undoItem().isEnabled);
    // Undo with an empty history is harmless and leaves the blank heights.
    pad.applyTool(SketchPad::undo);
    expectHeights({});

    // One stroke, then Undo restores the heights from before it.
    setHeights(ladder());
    // A two-cell stroke is one history entry: one undo restores the ladder and leaves nothing to
    // undo.
    press({xForStep(2), yFor(0.9f)});
    dragTo({xForStep(3), yFor(0.9f)});
    release();
    EXPECT_TRUE(undoItem().isEnabled);
    pad.applyTool(SketchPad::undo);
    expectHeights(ladder());
    EXPECT_FALSE(undoItem().isEnabled);

    // Three loads push three snapshots, so undo walks back through shape 4, then shape 1, then the
    // ladder.
    for (int shape : {1, 4, 5})
        pad.loadShape(shape);
    for (int expected : {4, 1})
    {
        pad.applyTool(SketchPad::undo);
        EXPECT_EQ(pad.findMatchingShape(), expected);
    }
    pad.applyTool(SketchPad::undo);
    expectHeights(ladder());
    EXPECT_FALSE(pad.canUndo());
}

TEST_F(SketchPadTest, TwentySixActionsKeepOnlyTheLastTwentyFourStates)
{
    // States before each action: Blank, shapes 1..24, shape 25; the first two fall out.
    for (int shape = 1; shape < numSketchShapes; ++shape)
        pad.loadShape(shape);
    pad.applyTool(SketchPad::clear);

    int undos = 0;
    // The cap of 100 ends the loop even if canUndo never turns false.
    while (pad.canUndo() && undos < 100)
    {
        pad.applyTool(SketchPad::undo);
        ++undos;
    }
    EXPECT_EQ(undos, 24);
    EXPECT_EQ(pad.findMatchingShape(), 2) << "the oldest state kept is the one before the third action";
}

TEST_F(SketchPadTest, APressThatChangesNothingAddsNoSecondSnapshot)
{
    setHeights(ladder());
    // Press exactly on top of step 9's bar (0.5) twice: the heights never change.
    click({xForStep(9), yFor(0.5f)});
    click({xForStep(9), yFor(0.5f)});
    // Had either click pushed a snapshot, canUndo would still be true after this undo.
    pad.applyTool(SketchPad::undo);
    EXPECT_FALSE(pad.canUndo());
    expectHeights(ladder());
}

TEST_F(SketchPadTest, ToolsMenuListsItsItemsInOrder)
{
    const auto items = testing_support::itemsOf(pad.buildToolsMenu());
    struct Expected
    {
        const char* text;
        int id;
        bool header, separator, subMenu;
    };
    const Expected expected[] = {
        {"SKETCH PAD", 0, true, false, false},
        {"Grid: 16 steps", 0, false, false, true},
        {"Snap heights: Off", 0, false, false, true},
        {"", 0, false, true, false},
        {"Snap what's drawn", 1, false, false, false},
        {"Same height", 2, false, false, false},
        {"Loosen heights", 3, false, false, false},
        {"", 0, false, true, false},
        {"Shift left", 4, false, false, false},
        {"Shift right", 5, false, false, false},
        {"Flip", 6, false, false, false},
        {"Upside down", 7, false, false, false},
        {"", 0, false, true, false},
        {"Undo", 8, false, false, false},
        {"Clear", 9, false, false, false},
    };
    // Asserting the count first keeps the indexed loop inside both arrays.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i)
    {
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(items[i].text, juce::String(expected[i].text));
        EXPECT_EQ(items[i].isSectionHeader, expected[i].header);
        EXPECT_EQ(items[i].isSeparator, expected[i].separator);
        EXPECT_EQ(items[i].subMenu != nullptr, expected[i].subMenu);
        // Headers, separators and sub-menu parents have id 0 in the table and are checked by text
        // and kind only.
        if (expected[i].id != 0)
        {
            EXPECT_EQ(items[i].itemID, expected[i].id);
        }
    }
}

TEST_F(SketchPadTest, GridAndSnapSubMenusShowAndTickTheCurrentSettings)
{
    struct Row
    {
        juce::var grid, snap;
        const char* gridTitle;
        const char* snapTitle;
        int tickedGrid, tickedSnap; // 0: none ticked
    };
    // Rows give the stored grid and snap, the expected titles and the ticked ids. Grid 12 reads as
    // 16, snap 0.33 shows as 33% with no item ticked, 7.0 clamps to 100%, and 0.004 shows as Off.
    const Row rows[] = {
        {juce::var(), juce::var(), "Grid: 16 steps", "Snap heights: Off", 116, 200},
        {4, 0.75, "Grid: 4 steps", "Snap heights: 75%", 104, 275},
        {12, 0.5, "Grid: 16 steps", "Snap heights: 50%", 116, 250},
        {2, 0.33, "Grid: 2 steps", "Snap heights: 33%", 102, 0},
        {8, 7.0, "Grid: 8 steps", "Snap heights: 100%", 108, 300},
        {16, 0.004, "Grid: 16 steps", "Snap heights: Off", 116, 200},
    };
    const std::vector<std::pair<int, juce::String>> gridItems = {
        {116, "16 steps"}, {108, "8 steps"}, {104, "4 steps"}, {102, "2 steps"}};
    const std::vector<std::pair<int, juce::String>> snapItems = {
        {200, "Off"}, {225, "25%"}, {250, "50%"}, {275, "75%"}, {300, "100%"}};

    auto checkSubMenu = [](const juce::PopupMenu::Item& parent, const char* title,
                           const std::vector<std::pair<int, juce::String>>& expected, int ticked)
    {
        EXPECT_EQ(parent.text, juce::String(title));
        // An ASSERT inside a lambda returns only from the lambda, so the loop goes on to the next
        // row.
        ASSERT_NE(parent.subMenu, nullptr);
        const auto items = testing_support::itemsOf(*parent.subMenu);
        ASSERT_EQ(items.size(), expected.size());
        for (size_t i = 0; i < items.size(); ++i)
        {
            EXPECT_EQ(items[i].itemID, expected[i].first);
            EXPECT_EQ(items[i].text, expected[i].second);
            // Only the item whose id equals ticked is ticked; 0 ticks none.
            EXPECT_EQ(items[i].isTicked, items[i].itemID == ticked) << items[i].text;
            EXPECT_TRUE(items[i].isEnabled);
        }
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.gridTitle) + " / " + row.snapTitle);
        setGrid(row.grid);
        setSnap(row.snap);
        const auto items = testing_support::itemsOf(pad.buildToolsMenu());
        ASSERT_GE(items.size(), 3u);
        checkSubMenu(items[1], row.gridTitle, gridItems, row.tickedGrid);
        checkSubMenu(items[2], row.snapTitle, snapItems, row.tickedSnap);
    }
}

TEST_F(SketchPadTest, MenuResultsSetGridAndSnapOrApplyATool)
{
    setHeights(ladder());

    // Result 0, which a dismissed popup returns, changes nothing.
    pad.handleToolsMenuResult(0);
    pad.handleToolsMenuResult(108);
    // Settings are stored with numeric types: the grid as an int and the snap as a double.
    EXPECT_TRUE(processor.apvts.state.getProperty("skGrid").isInt());
    EXPECT_EQ(static_cast<int>(processor.apvts.state.getProperty("skGrid")), 8);
    pad.handleToolsMenuResult(250);
    EXPECT_TRUE(processor.apvts.state.getProperty("skSnap").isDouble());
    EXPECT_DOUBLE_EQ(static_cast<double>(processor.apvts.state.getProperty("skSnap")), 0.5);
    pad.handleToolsMenuResult(200);
    EXPECT_DOUBLE_EQ(static_cast<double>(processor.apvts.state.getProperty("skSnap")), 0.0);
    expectHeights(ladder());
    EXPECT_FALSE(pad.canUndo()) << "settings leave the history alone";

    // Tool ids pass through the same handler as the settings and do enter the history.
    pad.handleToolsMenuResult(SketchPad::flip);
    expectHeights(reversed(ladder()));
    pad.handleToolsMenuResult(SketchPad::undo);
    expectHeights(ladder());
}
} // namespace
