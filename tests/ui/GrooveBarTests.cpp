/*
 * Tests for GrooveBar, the bar above a sketch pad: a click on either end steps through the
 * built-in shapes, a click in the middle opens a shapes menu, and the bar paints the matched
 * shape's name. Each test drives the bar with a synthesised mouse-down or calls its menu helpers
 * directly. It then checks both the pad's heights, through findMatchingShape, and the bar's own
 * matchedShape field, which can disagree. The painting tests render the bar into an image and find
 * text and arrows by pixel brightness and colour, so they depend on the palette and on the 200 x
 * 20 size set in SetUp.
 */
#include "SketchPadFixture.h"

#include "ui/components/GremlinLookAndFeel.h"
#include "ui/components/GrooveBar.h"
#include "ui/components/SketchShapes.h"

namespace
{
// A 200 x 20 bar stepping a pad on a real processor's parameters.
class GrooveBarTest : public SketchPadTest
{
protected:
    // The base fixture's setup runs first. The fixed 200 x 20 bounds put the 16-pixel end zones at
    // x < 16 and x > 184, and every click table below relies on that.
    void SetUp() override
    {
        SketchPadTest::SetUp();
        bar.setBounds(0, 0, 200, 20);
    }

    // Clicks at mid-height (y = 10) so that only x decides which zone is hit. Calling mouseDown
    // directly means no mouse-up or drag follows.
    void clickBar(float x)
    {
        bar.mouseDown(testing_support::mouseEvent(bar, {x, 10.0f}, testing_support::leftButton()));
    }

    GrooveBar bar{pad};
};

TEST_F(GrooveBarTest, TheSixteenPixelEndsStepAndTheMiddleOpensTheMenu)
{
    enum Action
    {
        previous,
        next,
        menu
    };
    struct Row
    {
        float x;
        Action action;
    };
    // Rows probe both sides of each boundary (15.9 against 16.0, and 184.0 against 184.1). The
    // left zone is x < 16 and the right zone is x > 184, while 16 and 184 themselves still open
    // the menu.
    const Row rows[] = {{0.0f, previous}, {15.9f, previous}, {16.0f, menu}, {100.0f, menu},
                        {184.0f, menu},   {184.1f, next},    {199.9f, next}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE("x = " + std::to_string(row.x));
        pad.loadShape(3);
        bar.matchedShape = 17; // stepping starts from the pad's heights, not from what the bar shows

        clickBar(row.x);

        // closeOpenMenus reports whether a menu was open. It both checks for the middle zone and
        // clears the menu before the next row clicks.
        const bool menuOpened = testing_support::closeOpenMenus();
        EXPECT_EQ(menuOpened, row.action == menu);
        // With shape 3 loaded, previous must load 2 and next must load 4. A menu click loads
        // nothing, so the pad still matches 3 and the bar keeps its stale 17.
        const int expected = row.action == previous ? 2 : row.action == next ? 4 : 3;
        EXPECT_EQ(pad.findMatchingShape(), expected);
        EXPECT_EQ(bar.matchedShape, row.action == menu ? 17 : expected);
    }
}

TEST_F(GrooveBarTest, SteppingWrapsAndStartsFromNoMatch)
{
    struct Row
    {
        SketchPad::Heights start;
        float x;
        int loaded;
    };
    // Heights the tests treat as matching no built-in shape, so a step from them starts from "no
    // match".
    const SketchPad::Heights ownDrawing{0.3f, 0.6f};
    const Row rows[] = {
        {ownDrawing, 190.0f, 1},               // no match: next is "Four Floor"
        {ownDrawing, 5.0f, 25},                // no match: previous is "Snare Chase"
        {sketchShapes[25].heights, 190.0f, 0}, // "Snare Chase" -> "Blank"
        {sketchShapes[0].heights, 5.0f, 25},   // "Blank" -> "Snare Chase"
    };
    for (const auto& row : rows)
    {
        setHeights(row.start);
        clickBar(row.x);
        expectHeights(sketchShapes[static_cast<size_t>(row.loaded)].heights);
        EXPECT_EQ(bar.matchedShape, row.loaded);
    }

    // Each step is one undoable shape load on the pad.
    pad.applyTool(SketchPad::undo);
    // The last row loaded shape 25 starting from shape 0. One undo must therefore bring back shape
    // 0's heights, not the own drawing the first row started from.
    expectHeights(sketchShapes[0].heights);
}

TEST_F(GrooveBarTest, TheShapesMenuIsDrawnWithTheBarsLook)
{
    // The editor finds and closes its own menus by their look.
    GremlinLookAndFeel look;
    // The look is set before the click so the popup the bar opens can be recognised by its
    // look-and-feel pointer.
    bar.setLookAndFeel(&look);
    clickBar(100.0f);
    bool menuHasTheLook = false;
    // Every top-level desktop component is scanned because the popup menu opens as its own window,
    // not as a child of the bar.
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        menuHasTheLook =
            menuHasTheLook || &juce::Desktop::getInstance().getComponent(i)->getLookAndFeel() == &look;
    EXPECT_TRUE(menuHasTheLook);
    EXPECT_TRUE(testing_support::closeOpenMenus());
    // Cleared before `look` goes out of scope, so the bar is not left pointing at a destroyed
    // look-and-feel.
    bar.setLookAndFeel(nullptr);
}

TEST_F(GrooveBarTest, ShapesMenuListsEveryShapeAndTicksTheMatch)
{
    pad.loadShape(7);
    // 27 items are one per shape (indices 0 to 25) plus one separator after "Blank".
    const auto items = testing_support::itemsOf(bar.buildShapesMenu());
    ASSERT_EQ(items.size(), 27u);
    EXPECT_EQ(items[0].text, "Blank");
    EXPECT_EQ(items[0].itemID, 1);
    EXPECT_TRUE(items[1].isSeparator);
    for (int index = 0; index < numSketchShapes; ++index)
    {
        // Positions skip the separator: shape 0 is item 0 and shape n (n ≥ 1) is item n + 1. Item
        // IDs are index + 1 throughout, leaving ID 0, which a dismissed JUCE menu returns.
        const auto& item = items[static_cast<size_t>(index == 0 ? 0 : index + 1)];
        EXPECT_EQ(item.text, juce::String(sketchShapes[static_cast<size_t>(index)].name));
        EXPECT_EQ(item.itemID, index + 1);
        EXPECT_EQ(item.isTicked, index == 7) << item.text;
        EXPECT_TRUE(item.isEnabled);
    }

    // A single-height drawing matches no shape, so no item may carry a tick.
    setHeights({0.3f});
    for (const auto& item : testing_support::itemsOf(bar.buildShapesMenu()))
        EXPECT_FALSE(item.isTicked) << item.text << " ticked for a drawing of the user's own";

    // The options anchor the menu to the bar and lay it out in at most two columns at least 120
    // pixels wide.
    const auto options = bar.makeShapesMenuOptions();
    EXPECT_EQ(options.getTargetComponent(), &bar);
    EXPECT_EQ(options.getMinimumWidth(), 120);
    EXPECT_EQ(options.getMaximumNumColumns(), 2);
}

TEST_F(GrooveBarTest, PickingFromTheMenuLoadsTheShape)
{
    // Rows run in order on one bar. Results 1 to 26 load shape result − 1. The out-of-range
    // results 0, 27 and −3 leave shape 25, loaded by the third row, showing.
    const struct
    {
        int result;
        int shown;
    } rows[] = {{5, 4}, {1, 0}, {26, 25}, {0, 25}, {27, 25}, {-3, 25}};
    for (const auto& row : rows)
    {
        bar.handleShapesMenuResult(row.result);
        SCOPED_TRACE("result " + std::to_string(row.result));
        EXPECT_EQ(bar.matchedShape, row.shown);
        EXPECT_EQ(pad.findMatchingShape(), row.shown);
    }
}

class GrooveBarPainting : public GrooveBarTest
{
protected:
    juce::Image paint() { return testing_support::paintToImage(bar); }

    // Text is the only thing brighter than the dark pill and its outline while the arrows are transparent.
    static bool isText(juce::Colour c) { return c.getAlpha() > 0 && testing_support::brightness(c) > 70; }

    // The brightest text pixel, where the glyph covers the pixel most: its colour is the text colour.
    static juce::Colour brightest(const juce::Image& image)
    {
        // Only fully opaque pixels count, so anti-aliased edges blended with the dark pill do not
        // shift the measured colour.
        juce::Colour best = juce::Colours::transparentBlack;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt(x, y).getAlpha() == 255 &&
                    testing_support::brightness(image.getPixelAt(x, y)) > testing_support::brightness(best))
                    best = image.getPixelAt(x, y);
        return best;
    }
};

TEST_F(GrooveBarPainting, NamesTheMatchInOffWhiteCapitalsAndAnOwnDrawingInGreyViolet)
{
    pad.loadShape(1);
    bar.matchedShape = pad.findMatchingShape();
    // The bar shows the matched shape's name in capitals.
    EXPECT_EQ(bar.getDisplayText(), "FOUR FLOOR");
    // The tolerance of 24 leaves room for glyph rendering around the palette colour.
    EXPECT_TRUE(testing_support::isNear(brightest(paint()), Palette::offWhite, 24));

    bar.matchedShape = -1;
    EXPECT_EQ(bar.getDisplayText(), "YOUR DRAWING");
    const auto own = brightest(paint());
    EXPECT_TRUE(testing_support::isNear(own, Palette::greyViolet, 24)) << own.toDisplayString(true);
    // The upper bound checks that the own-drawing text is not drawn brighter than grey-violet
    // itself.
    EXPECT_LE(testing_support::brightness(own), testing_support::brightness(Palette::greyViolet) + 2);

    bar.matchedShape = 99; // names no shape
    EXPECT_EQ(bar.getDisplayText(), "YOUR DRAWING");
}

TEST_F(GrooveBarPainting, TheNameIsCentredBetweenTheArrows)
{
    bar.matchedShape = 5;
    // The box around every text-like pixel on the 200 x 20 bar must centre on (100, 10) within 2
    // pixels.
    const auto text = testing_support::boundsOfPixels(paint(), bar.getLocalBounds(), isText);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_NEAR(text.getCentreX(), 100, 2);
    EXPECT_NEAR(text.getCentreY(), 10, 2);
}

TEST_F(GrooveBarPainting, ArrowsPointOutwardsInTheirOwnColour)
{
    // A distinct arrow colour lets the arrow pixels be told apart from the pill and the text.
    bar.arrowColour = Palette::lightPink;
    const auto image = paint();
    // Left triangle (5, 10) (10, 6.5) (10, 13.5); right one mirrored at 195.
    EXPECT_TRUE(testing_support::isNear(image.getPixelAt(8, 9), Palette::lightPink, 4));
    EXPECT_TRUE(testing_support::isNear(image.getPixelAt(191, 9), Palette::lightPink, 4));
    // (5, 7) is 3 pixels above the tip at (5, 10), where the triangle is still too narrow to
    // reach. (194, 7) is the same point on the mirrored right arrow.
    EXPECT_FALSE(testing_support::isNear(image.getPixelAt(5, 7), Palette::lightPink, 60))
        << "the left tip is narrow";
    EXPECT_FALSE(testing_support::isNear(image.getPixelAt(194, 7), Palette::lightPink, 60));
}

TEST_F(GrooveBarPainting, ALongNameEndsInAnEllipsisInsideTheMargins)
{
    bar.setBounds(0, 0, 60, 20);
    bar.matchedShape = 25; // "SNARE CHASE" is far wider than the 32 pixels between the margins
    const auto image = paint();
    const auto text = testing_support::boundsOfPixels(image, image.getBounds(), isText);
    ASSERT_FALSE(text.isEmpty());
    // On a 60-pixel bar the text must stay between x = 14 and x = 46, inside both 14-pixel ends.
    EXPECT_GE(text.getX(), 14);
    EXPECT_LE(text.getRight(), 46);

    // The last few columns hold only the dots of the ellipsis, low on the line; letters reach higher.
    const auto letters = testing_support::boundsOfPixels(image, text.withWidth(8), isText);
    const auto ending = testing_support::boundsOfPixels(image, text.withLeft(text.getRight() - 4), isText);
    ASSERT_FALSE(ending.isEmpty());
    // The top of the last 4 columns must lie more than 3 pixels below the top of the first 8, as
    // ellipsis dots sit on the baseline.
    EXPECT_GT(ending.getY(), letters.getY() + 3) << "dots, not letters, at the end";
}
} // namespace
