#include "SketchPadFixture.h"
#include "support/PanelScene.h"

#include "ui/components/PixelAlignedCache.h"

namespace
{
// The pad kept as the window keeps it, in a scaled panel; a second pad on the same parameters is
// drawn afresh for every picture.
class SketchPadPlayheadRepaint : public SketchPadTest
{
protected:
    struct Scene : testing_support::PanelScene
    {
        Scene(SketchPad& pad, float scale) : PanelScene(scale)
        {
            keep(pad);
            top.setVisible(true); // repaint requests travel only through visible components
        }
    };

    SketchPad freshPad{processor.apvts};
};

// The playhead walks the pad: of the step it leaves and of the one it reaches only the cap and the
// dot are drawn again. Every picture is exactly the pad drawn afresh, with bars from empty to full
// (a full bar's cap meets the frame), at the window's scales.
TEST_F(SketchPadPlayheadRepaint, RepaintingOnlyThePlayheadsMarksShowsThePadDrawnAfresh)
{
    Heights heights{};
    for (int step = 0; step < 16; ++step)
        heights[static_cast<size_t>(step)] = static_cast<float>(step % 5) / 4.0f;
    setHeights(heights);

    for (const float scale : {0.6f, 1.0f, 1.3f})
    {
        SCOPED_TRACE(scale);
        Scene kept(pad, scale);
        Scene fresh(freshPad, scale);
        pad.sketchAmount = freshPad.sketchAmount = 1.0f;
        pad.playheadStep = freshPad.playheadStep = -1;
        kept.paint();

        for (const int step : {0, 1, 2, 3, 4, 5, 9, 15, 0})
        {
            SCOPED_TRACE(step);
            pad.movePlayhead(step);
            freshPad.playheadStep = step;
            freshPad.repaint();
            EXPECT_EQ(testing_support::largestDifference(kept.paint(), fresh.paint()), 0);
        }
    }
}

// The marks lie inside the step's column; a step that plays nothing has none.
TEST_F(SketchPadPlayheadRepaint, TheMarksLieInsideTheirColumn)
{
    Heights heights{};
    heights[3] = 1.0f;
    setHeights(heights);
    for (const int step : {0, 3, 15})
    {
        const auto marks = pad.playheadMarks(step);
        EXPECT_TRUE(pad.stepColumn(step).contains(marks.getBounds()));
        EXPECT_EQ(marks.getNumRectangles(), step == 3 ? 2 : 1) << "a cap only over a bar";
    }
    EXPECT_TRUE(pad.playheadMarks(-1).isEmpty());
    EXPECT_TRUE(pad.playheadMarks(16).isEmpty());
}
} // namespace
