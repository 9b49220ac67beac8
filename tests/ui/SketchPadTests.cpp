/*
 * Behaviour tests for drawing and settings, driven by the fixture's synthetic mouse events and
 * checked through the step parameters. They cover how a click maps onto grid cells and heights,
 * and how points at or beyond the edges clamp. Further tests cover interpolation across cells
 * skipped by a fast drag, shift-held strokes, snapping toward quarters, one host gesture per
 * written step, undo for strokes and shape loads, and the right-button menu. They also check how
 * grid and snap are read, stored and restored. A bare processor with an empty tree checks that the
 * pad still runs with no sketch parameters.
 */
#include "SketchPadFixture.h"

#include "ui/components/GremlinLookAndFeel.h"
#include "ui/components/SketchShapes.h"

#include <limits>

namespace
{
using Heights = SketchPad::Heights;

// Sixteen heights, zero except at the listed steps; a later pair for the same step overwrites an
// earlier one.
Heights heightsWith(std::initializer_list<std::pair<int, float>> steps)
{
    Heights heights{};
    for (const auto& [step, value] : steps)
        heights[static_cast<size_t>(step)] = value;
    return heights;
}

TEST_F(SketchPadTest, AClickWritesEveryStepOfItsGridCell)
{
    struct Row
    {
        juce::var grid;
        float x;
        int firstStep, lastStep;
    };
    // Each row gives a grid, a click x and the inclusive range of steps expected at 0.5. With grid
    // 4 a cell is 40 pixels wide, so x = 100 falls in cell 2, steps 8..11, and grid 2 splits at x
    // = 80. Grids 6, 12 and void fall back to single steps, while the string "4" behaves as grid
    // 4.
    const Row rows[] = {
        {4, 0.0f, 0, 3},    {4, 100.0f, 8, 11},         {16, 55.0f, 5, 5}, {8, 159.9f, 14, 15},
        {2, 80.0f, 8, 15},  {2, 79.9f, 0, 7},           {6, 55.0f, 5, 5},  {12, 55.0f, 5, 5},
        {"4", 55.0f, 4, 7}, {juce::var(), 55.0f, 5, 5},
    };
    for (const auto& row : rows)
    {
        // Cleared for each row so that only this click's cells are non-zero.
        setHeights({});
        setGrid(row.grid);
        // yFor(0.5) is y = 53, halfway down the drawable height.
        click({row.x, yFor(0.5f)});

        Heights expected{};
        for (int step = row.firstStep; step <= row.lastStep; ++step)
            expected[static_cast<size_t>(step)] = 0.5f;
        SCOPED_TRACE("grid " + row.grid.toString() + ", x " + juce::String(row.x));
        expectHeights(expected);
    }
}

TEST_F(SketchPadTest, GridReadsOnlyTwoFourAndEight)
{
    // Stored value and the grid read back: only 2, 4 and 8 survive, a double 4.0 counts as 4, and
    // anything else, including zero, negatives, 6, 12 and non-numeric text, reads as 16.
    const std::pair<juce::var, int> rows[] = {{2, 2},   {4, 4},  {8, 8},   {16, 16}, {6, 16},
                                              {12, 16}, {0, 16}, {-4, 16}, {4.0, 4}, {"x", 16}};
    for (const auto& [stored, read] : rows)
    {
        setGrid(stored);
        EXPECT_EQ(pad.getGrid(), read) << stored.toString();
    }
}

TEST_F(SketchPadTest, ThreePixelMarginsReachTheExtremesAndOutsideClamps)
{
    struct Row
    {
        juce::Point<float> at;
        int step;
        float height;
    };
    // Rows give the click point, the step hit and the height written. y = 3 and y = 103 give
    // exactly 1 and 0, points above or below clamp to those ends, and x outside the pad clamps to
    // step 0 or 15. y = 28 gives (103 - 28) / 100 = 0.75.
    const Row rows[] = {
        {{65.0f, 3.0f}, 6, 1.0f},   {{65.0f, 103.0f}, 6, 0.0f}, {{65.0f, 0.0f}, 6, 1.0f},
        {{65.0f, -40.0f}, 6, 1.0f}, {{65.0f, 250.0f}, 6, 0.0f}, {{65.0f, 53.0f}, 6, 0.5f},
        {{65.0f, 28.0f}, 6, 0.75f}, {{-30.0f, 53.0f}, 0, 0.5f}, {{400.0f, 53.0f}, 15, 0.5f},
    };
    for (const auto& row : rows)
    {
        // Every step starts at 0.3, which no row expects, so a click that wrote nothing fails.
        setHeights(Heights{0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f,
                           0.3f, 0.3f});
        click(row.at);
        SCOPED_TRACE(row.at.toString());
        EXPECT_NEAR(height(row.step), row.height, 0.0006f);
    }
}

TEST_F(SketchPadTest, DraggingOutsideKeepsDrawingAtTheEdges)
{
    press({xForStep(2), yFor(0.5f)});
    // y = -50 is above the pad, so step 1 gets height 1; the next drag also leaves the left edge
    // and lands on step 0.
    dragTo({xForStep(1), -50.0f});
    dragTo({-80.0f, -50.0f});
    EXPECT_NEAR(height(0), 1.0f, 0.0006f);
    // Far below and to the right clamps to step 15 at height 0.
    dragTo({900.0f, 500.0f});
    release();
    EXPECT_NEAR(height(15), 0.0f, 0.0006f);
}

TEST_F(SketchPadTest, AFastDragFillsSkippedCellsAlongAStraightLine)
{
    // Both directions: from cell 0 at 0.2 to cell 10 at 0.7, and back.
    for (const bool rightwards : {true, false})
    {
        setHeights({});
        // Ten cells apart, the line from 0.2 to 0.7 rises (0.7 - 0.2) / 10 = 0.05 per cell, so
        // step k expects 0.2 + 0.05k whichever end the stroke starts from.
        const juce::Point<float> low{xForStep(0), yFor(0.2f)};
        const juce::Point<float> high{xForStep(10), yFor(0.7f)};
        press(rightwards ? low : high);
        dragTo(rightwards ? high : low);
        release();

        Heights expected{};
        for (int step = 0; step <= 10; ++step)
            expected[static_cast<size_t>(step)] = 0.2f + 0.05f * static_cast<float>(step);
        SCOPED_TRACE(rightwards ? "rightwards" : "leftwards");
        expectHeights(expected);
    }
}

TEST_F(SketchPadTest, NeighbouringCellsAreNotInterpolatedSkippedOnesAre)
{
    HostRecorder host(processor);
    press({xForStep(3), yFor(0.2f)});
    // Drops the press's own events so that only the drag's writes are compared.
    host.events.clear();
    dragTo({xForStep(4), yFor(0.8f)});
    EXPECT_EQ(host.events, HostRecorder::gestureFor(4)) << "only cell 4 is written";

    host.events.clear();
    // Jumping from cell 4 to cell 6 skips cell 5, which gets the midpoint of 0.8 and 0.4, that is
    // 0.6. Cell 4 lies on the line but keeps its height, so it sends no events.
    dragTo({xForStep(6), yFor(0.4f)});
    release();
    auto expectedEvents = HostRecorder::gestureFor(5);
    const auto six = HostRecorder::gestureFor(6);
    expectedEvents.insert(expectedEvents.end(), six.begin(), six.end());
    EXPECT_EQ(host.events, expectedEvents) << "cell 5 filled in; cell 4 rewritten with its own height";
    expectHeights(heightsWith({{3, 0.2f}, {4, 0.8f}, {5, 0.6f}, {6, 0.4f}}));
}

TEST_F(SketchPadTest, ShiftDrawsAFlatLineAtTheStrokesFirstHeight)
{
    const auto shift = testing_support::leftButton(juce::ModifierKeys::shiftModifier);

    // The stroke begins at 0.3 with shift held, so later points' heights are ignored and each cell
    // crossed gets 0.3.
    press({xForStep(2), yFor(0.3f)}, shift);
    dragTo({xForStep(3), yFor(0.9f)}, shift);
    dragTo({xForStep(4), yFor(0.1f)}, shift);
    release();
    expectHeights(heightsWith({{2, 0.3f}, {3, 0.3f}, {4, 0.3f}}));

    // Shift pressed part-way through a stroke still goes back to where the stroke began.
    setHeights({});
    press({xForStep(8), yFor(0.6f)});
    dragTo({xForStep(9), yFor(0.9f)});
    // Shift joins mid-stroke, and step 10 takes 0.6 from the stroke's first press, not 0.9 from
    // the previous point.
    dragTo({xForStep(10), yFor(0.1f)}, shift);
    release();
    expectHeights(heightsWith({{8, 0.6f}, {9, 0.9f}, {10, 0.6f}}));

    // A new stroke takes its own height.
    press({xForStep(12), yFor(0.2f)}, shift);
    // The shift press starts a new stroke, so its first height is its own 0.2.
    release();
    EXPECT_NEAR(height(12), 0.2f, 0.0006f);
}

TEST_F(SketchPadTest, SnapPullsDrawnHeightsTowardQuarters)
{
    struct Row
    {
        int snapItem;
        float drawn, written;
    };
    // Rows give the snap item, the drawn height and the written height. Item 300 (100%) moves all
    // the way to the nearest quarter, with 0.625 rounding up to 0.75. Item 250 moves half way, so
    // 0.6 becomes 0.6 - 0.5 * 0.1 = 0.55, and 225 moves a quarter of the way to 0.575. Item 200 is
    // off, and 275 takes 0.1 three quarters of the way to 0, giving 0.025.
    const Row rows[] = {
        {300, 0.6f, 0.5f},   {300, 0.65f, 0.75f}, {300, 0.625f, 0.75f}, {250, 0.6f, 0.55f},
        {225, 0.6f, 0.575f}, {200, 0.6f, 0.6f},   {275, 0.1f, 0.025f},
    };
    for (const auto& row : rows)
    {
        // The snap setting persists between rows, but each row selects its own item first.
        pad.handleToolsMenuResult(row.snapItem);
        click({xForStep(5), yFor(row.drawn)});
        EXPECT_NEAR(height(5), row.written, 0.0006f)
            << "snap item " << row.snapItem << ", drawn " << row.drawn;
    }
}

TEST_F(SketchPadTest, InterpolatedCellsPassThroughTheSnapToo)
{
    pad.handleToolsMenuResult(300);
    press({xForStep(0), yFor(0.1f)});  // snaps to 0
    dragTo({xForStep(4), yFor(0.8f)}); // snaps to 0.75; the line between is 0, 0.1875, 0.375, 0.5625, 0.75
    release();
    // Each interpolated value is snapped at 100%: 0.1875 to 0.25, 0.375 to 0.5 and 0.5625 to 0.5.
    // Step 0 snaps to 0, the same as the untouched default.
    expectHeights(heightsWith({{1, 0.25f}, {2, 0.5f}, {3, 0.5f}, {4, 0.75f}}));
}

TEST_F(SketchPadTest, OnlyALineAcrossSkippedCellsIsSnappedASecondTime)
{
    pad.handleToolsMenuResult(250);
    press({xForStep(3), yFor(0.6f)}); // 0.6 pulled half way to 0.5
    dragTo({xForStep(4), yFor(0.6f)});
    // Adjacent cells take the once-pulled height directly, so both hold 0.55.
    expectHeights(heightsWith({{3, 0.55f}, {4, 0.55f}}));

    // Across a skipped cell every cell of the line, the ends included, is pulled once more.
    dragTo({xForStep(6), yFor(0.6f)});
    release();
    // The line from cell 4 to cell 6 runs flat at 0.55, and pulling 0.55 half way to 0.5 again
    // gives 0.525 for all three cells. Step 3 stays at 0.55.
    expectHeights(heightsWith({{3, 0.55f}, {4, 0.525f}, {5, 0.525f}, {6, 0.525f}}));
}

TEST_F(SketchPadTest, EveryWrittenStepIsItsOwnGestureAndUnchangedStepsAreSkipped)
{
    // With grid 4, a click at x = 5 writes steps 0..3; step 1 already holds 0.5.
    setGrid(4);
    setHeights(heightsWith({{1, 0.5f}}));
    HostRecorder host(processor);

    click({5.0f, yFor(0.5f)});
    std::vector<std::string> expected;
    for (int step : {0, 2, 3})
    {
        const auto events = HostRecorder::gestureFor(step);
        expected.insert(expected.end(), events.begin(), events.end());
    }
    // Step 1 is absent because its height did not change.
    EXPECT_EQ(host.events, expected);

    host.events.clear();
    click({5.0f, yFor(0.5f)});
    EXPECT_TRUE(host.events.empty()) << "drawing the same heights again tells the host nothing";
}

TEST_F(SketchPadTest, GridAndSnapSurviveASaveAndRestoreOfThePluginState)
{
    setHeights(heightsWith({{0, 0.4f}}));
    // Menu item 104 is "4 steps" and 275 is "75%", so these set grid 4 and snap 0.75.
    pad.handleToolsMenuResult(104);
    pad.handleToolsMenuResult(275);
    EXPECT_EQ(pad.getGrid(), 4);
    EXPECT_FLOAT_EQ(pad.getSnap(), 0.75f);
    EXPECT_FALSE(pad.canUndo()) << "settings are not undoable drawing";
    expectHeights(heightsWith({{0, 0.4f}}));

    juce::MemoryBlock saved;
    // The settings sit on the saved tree next to the parameters, so a new processor restores them
    // and a new pad reads them back.
    processor.getStateInformation(saved);

    JittleAudioProcessor restored;
    restored.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    SketchPad restoredPad(restored.apvts);
    EXPECT_EQ(restoredPad.getGrid(), 4);
    EXPECT_FLOAT_EQ(restoredPad.getSnap(), 0.75f);
}

TEST_F(SketchPadTest, SnapReadsClampedAndOffWhenNotANumber)
{
    // Void and NaN read as 0 (off), values outside 0..1 clamp, and a numeric string reads as its
    // number.
    const std::pair<juce::var, float> rows[] = {
        {juce::var(), 0.0f}, {0.5, 0.5f},     {3.0, 1.0f},
        {-1.0, 0.0f},        {"0.25", 0.25f}, {std::numeric_limits<double>::quiet_NaN(), 0.0f}};
    for (const auto& [stored, read] : rows)
    {
        setSnap(stored);
        EXPECT_FLOAT_EQ(pad.getSnap(), read) << stored.toString();
    }
}

TEST_F(SketchPadTest, OnDrawRunsBeforeEveryDrawingEventAndShapeLoad)
{
    int calls = 0;
    float stepThreeWhenCalled = -1.0f;
    // Recording step 3 at each call shows the callback runs before the event writes: on press step
    // 3 is still 0, and the second call sees the press's 0.5, not the drag's 0.8.
    pad.onDraw = [&]
    {
        ++calls;
        stepThreeWhenCalled = height(3);
    };

    press({xForStep(3), yFor(0.5f)});
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(stepThreeWhenCalled, 0.0f);
    dragTo({xForStep(3), yFor(0.8f)});
    release();
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(stepThreeWhenCalled, 0.5f, 0.0006f);

    pad.loadShape(5);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(stepThreeWhenCalled, 0.8f, 0.0006f);
    // Out-of-range indices load nothing and do not fire the callback.
    pad.loadShape(26);
    pad.loadShape(-1);
    EXPECT_EQ(calls, 3);
}

TEST_F(SketchPadTest, LoadShapeWritesTheShapeAndIsRecognised)
{
    for (int index : {5, 6, 25, 0})
    {
        pad.loadShape(index);
        expectHeights(sketchShapes[static_cast<size_t>(index)].heights);
        // The read-back heights must match the table, and the shape must be recognised again from
        // those quantised heights.
        EXPECT_EQ(pad.findMatchingShape(), index);
    }

    pad.loadShape(25);
    const auto undoable = pad.canUndo();
    for (int outside : {-1, 26, 1000})
        pad.loadShape(outside);
    EXPECT_EQ(pad.findMatchingShape(), 25);
    // Out-of-range loads must leave both the heights and the undo state as they were.
    EXPECT_EQ(pad.canUndo(), undoable);

    // A step moved by a drawn amount is no longer the shape.
    processor.apvts.getParameter(ParameterIds::sketchStep(13))->setValueNotifyingHost(0.753f);
    EXPECT_EQ(pad.findMatchingShape(), 25);
    processor.apvts.getParameter(ParameterIds::sketchStep(13))->setValueNotifyingHost(0.76f);
    EXPECT_EQ(pad.findMatchingShape(), -1);
}

TEST_F(SketchPadTest, OnlyTheRightButtonOpensTheToolsMenuWithTheGivenLook)
{
    GremlinLookAndFeel look;
    pad.setLookAndFeel(&look);

    // The press opens a popup. Searching the desktop for a component that uses the pad's look
    // checks that the menu inherited it.
    press({xForStep(4), yFor(0.5f)}, testing_support::rightButton());
    bool menuHasTheLook = false;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        menuHasTheLook =
            menuHasTheLook || &juce::Desktop::getInstance().getComponent(i)->getLookAndFeel() == &look;
    EXPECT_TRUE(menuHasTheLook);
    EXPECT_TRUE(testing_support::closeOpenMenus()) << "the right button opened the tools menu";
    expectHeights({});
    EXPECT_FALSE(pad.canUndo()) << "opening the menu is not an action";

    // A right-button drag draws nothing either.
    dragTo({xForStep(5), yFor(0.5f)}, testing_support::rightButton());
    release();
    expectHeights({});

    // Ctrl-click is an ordinary press here.
    click({xForStep(4), yFor(0.5f)}, testing_support::leftButton(juce::ModifierKeys::ctrlModifier));
    EXPECT_FALSE(testing_support::closeOpenMenus());
    EXPECT_NEAR(height(4), 0.5f, 0.0006f);

    const auto options = pad.makeToolsMenuOptions();
    EXPECT_EQ(options.getTargetComponent(), &pad);
    EXPECT_EQ(options.getMinimumWidth(), 150);
    // Reset before look goes out of scope; JUCE asserts if a LookAndFeel is destroyed while a
    // component still uses it.
    pad.setLookAndFeel(nullptr);
}

TEST_F(SketchPadTest, DoubleClickClearsAndOneUndoBringsTheBarBack)
{
    pad.loadShape(4);
    const auto before = heights();
    const auto at = juce::Point<float>(xForStep(7), yFor(0.5f));

    // The click writes step 7 and the double-click clears everything, so two undos are needed: the
    // first brings back the shape with step 7 at 0.5, the second the loaded shape.
    press(at);
    release();
    pad.mouseDoubleClick(testing_support::mouseEvent(pad, at, testing_support::leftButton(), 2));
    expectHeights({});

    pad.applyTool(SketchPad::undo);
    expectHeights(
        heightsWith({{7, 0.5f}, {0, 1}, {2, 1}, {4, 1}, {6, 1}, {8, 1}, {10, 1}, {12, 1}, {14, 1}}));
    pad.applyTool(SketchPad::undo);
    expectHeights(before);

    // A right-button double-click leaves the heights alone.
    pad.mouseDoubleClick(testing_support::mouseEvent(pad, at, testing_support::rightButton(), 2));
    expectHeights(before);
}

// A processor whose tree has neither the sketch parameters nor the pad's settings.
struct BareProcessor : juce::AudioProcessor
{
    const juce::String getName() const override { return "bare"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}

    // Built with no parameter layout and no undo manager, so the tree has no step parameters and
    // no grid or snap properties.
    juce::AudioProcessorValueTreeState apvts{*this, nullptr, "BARE", {}};
};

TEST(SketchPadWithoutParameters, WritesNoHeightsAndReadsTheDefaults)
{
    BareProcessor bare;
    SketchPad pad(bare.apvts);
    pad.setBounds(0, 0, 160, 106);
    EXPECT_EQ(pad.getGrid(), 16);
    EXPECT_EQ(pad.getSnap(), 0.0f);

    pad.mouseDown(testing_support::mouseEvent(pad, {30.0f, 20.0f}, testing_support::leftButton()));
    pad.mouseDrag(testing_support::mouseEvent(pad, {130.0f, 20.0f}, testing_support::leftButton(), 1, true));
    pad.mouseUp(testing_support::mouseEvent(pad, {130.0f, 20.0f}, testing_support::leftButton()));
    // Tries every writing path: a stroke, a shape load, a tool and the two setting items.
    pad.loadShape(5);
    pad.applyTool(SketchPad::upsideDown);
    pad.handleToolsMenuResult(104);
    pad.handleToolsMenuResult(300);

    EXPECT_EQ(pad.readHeights(), SketchPad::Heights{});
    // All-zero heights match shape 0.
    EXPECT_EQ(pad.findMatchingShape(), 0);
    // The settings live on the tree itself, parameters or not.
    EXPECT_EQ(pad.getGrid(), 4);
    EXPECT_EQ(pad.getSnap(), 1.0f);
}
} // namespace
