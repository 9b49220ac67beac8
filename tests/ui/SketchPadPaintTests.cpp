#include "SketchPadFixture.h"

namespace
{
// Painted 320 x 106: steps are 20 pixels wide, heights run over the 100 pixels between y = 3 and 103.
class SketchPadPainting : public SketchPadTest
{
protected:
    void SetUp() override
    {
        SketchPadTest::SetUp();
        pad.setBounds(0, 0, 320, 106);
    }

    juce::Image paint() { return testing_support::paintToImage(pad); }

    static int promptPixels(const juce::Image& image)
    {
        // Grey-violet text is brighter than the dark slots and beat lines, and not pink like the bars.
        return testing_support::countPixels(
            image, {100, 30, 120, 46},
            [](juce::Colour c) { return testing_support::brightness(c) > 80 && c.getRed() < 200; });
    }

    static bool isPink(juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 150; }

    const juce::Colour background = Palette::ink.darker(0.25f);
    const juce::Colour emptySlot = background.overlaidWith(Palette::line.withAlpha(0.35f));
};

TEST_F(SketchPadPainting, AnEmptyPadPromptsAndOneDrawnStepHidesThePrompt)
{
    EXPECT_GT(promptPixels(paint()), 40);

    setHeights(SketchPad::Heights{0.002f});
    EXPECT_EQ(promptPixels(paint()), 0);

    setHeights(SketchPad::Heights{0.001f});
    EXPECT_GT(promptPixels(paint()), 40) << "0.001 still counts as empty";
}

TEST_F(SketchPadPainting, AtTheDefaultsItShowsEmptySlotsAndThePrompt)
{
    const auto image = paint();
    EXPECT_GT(promptPixels(image), 40);
    EXPECT_EQ(testing_support::countPixels(image, image.getBounds().reduced(3), isPink), 0) << "no bars";
    EXPECT_TRUE(testing_support::isNear(image.getPixelAt(50, 20), emptySlot, 2));
}

TEST_F(SketchPadPainting, BarsRiseFromTheFootOfTheirSlot)
{
    setHeights(SketchPad::Heights{0, 0, 0, 0.5f});
    const auto image = paint();
    EXPECT_TRUE(isPink(image.getPixelAt(70, 60))) << "inside the bar";
    EXPECT_TRUE(isPink(image.getPixelAt(70, 100)));
    EXPECT_TRUE(testing_support::isNear(image.getPixelAt(70, 50), emptySlot, 2)) << "above the bar";
}

TEST_F(SketchPadPainting, ThePlayingStepGetsACapAndADotAtItsFoot)
{
    SketchPad::Heights heights{};
    heights[5] = 0.5f; // slot 101.5 .. 118.5, bar top at y = 53
    setHeights(heights);

    const auto idle = paint();
    pad.playheadStep = 5;
    pad.sketchAmount = 1.0f;
    const auto playing = paint();
    pad.sketchAmount = 0.0f;
    const auto playingSilently = paint();

    EXPECT_LT(idle.getPixelAt(110, 53).getGreen(), 150) << "light pink top";
    EXPECT_GT(playing.getPixelAt(110, 53).getGreen(), 190) << "off-white cap";
    EXPECT_LT(playing.getPixelAt(110, 58).getGreen(), 150) << "the cap is only 2.5 pixels tall";

    // The dot at the foot, centred at (110, 102): bright with SKETCH up, dim at zero.
    EXPECT_LT(idle.getPixelAt(109, 101).getGreen(), 70);
    EXPECT_GT(playing.getPixelAt(109, 101).getGreen(), 190);
    EXPECT_GT(playingSilently.getPixelAt(109, 101).getGreen(), 80);
    EXPECT_LT(playingSilently.getPixelAt(109, 101).getGreen(), 150);

    // An empty step that plays still shows its dot.
    pad.playheadStep = 7;
    pad.sketchAmount = 1.0f;
    EXPECT_GT(testing_support::brightness(paint().getPixelAt(149, 101)), 180);
    EXPECT_LT(testing_support::brightness(idle.getPixelAt(149, 101)), 60);
}

TEST_F(SketchPadPainting, CellsOfAGridJoinIntoBlocksSeparatedByGaps)
{
    const auto sixteen = paint();
    setGrid(4);
    const auto four = paint();

    // Between steps 1 and 2 (x = 40): a gap with sixteen cells, one block with four.
    EXPECT_TRUE(testing_support::isNear(sixteen.getPixelAt(39, 50), background, 1));
    EXPECT_TRUE(testing_support::isNear(sixteen.getPixelAt(40, 50), background, 1));
    EXPECT_TRUE(testing_support::isNear(four.getPixelAt(39, 50), emptySlot, 2));
    EXPECT_TRUE(testing_support::isNear(four.getPixelAt(40, 50), emptySlot, 2));

    // Between cells 0 and 1 of grid 4 (x = 80) the gap stays, with the beat line in column 80.
    EXPECT_TRUE(testing_support::isNear(four.getPixelAt(79, 50), background, 1));
    EXPECT_TRUE(testing_support::isNear(four.getPixelAt(80, 50),
                                        background.overlaidWith(Palette::line.withAlpha(0.8f)), 2));
}

TEST_F(SketchPadPainting, SnapGuidesMarkTheQuarterHeights)
{
    const auto off = paint();
    pad.handleToolsMenuResult(250);
    const auto on = paint();
    const auto guide = background.overlaidWith(Palette::line.withAlpha(0.55f));
    for (int row : {78, 53, 28})
    {
        EXPECT_TRUE(testing_support::isNear(off.getPixelAt(39, row), background, 1)) << row;
        EXPECT_TRUE(testing_support::isNear(on.getPixelAt(39, row), guide, 2)) << row;
        EXPECT_TRUE(testing_support::isNear(on.getPixelAt(39, row + 1), background, 1)) << row;
    }
}
} // namespace
