#include "EditorTestFixture.h"
#include "support/Pictures.h"
#include "ui/components/BoltStrokes.h"
#include "ui/components/LightningBolt.h"

#include <gtest/gtest.h>

namespace
{
// An opaque ARGB picture with a gradient, so that every blend of a stroke shows in its pixels.
juce::Image backdrop(int width, int height)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff20183a), 0.0f, 0.0f, juce::Colour(0xff5a3d70),
                                           static_cast<float>(width), static_cast<float>(height), false));
    g.fillAll();
    return image;
}

juce::Path evenOddCutout(juce::Rectangle<float> area, juce::Rectangle<float> cutout)
{
    juce::Path path;
    path.setUsingNonZeroWinding(false);
    path.addRectangle(area.getUnion(cutout).expanded(1.0f));
    path.addRoundedRectangle(cutout, cutout.getHeight() / 2.0f);
    return path;
}

// The kept strokes, filled at a frame's brightness, must give exactly the pixels the renderer gives
// when it strokes each path through the same clip: the rounded area, then each cutout (two of them
// overlapping, one across the area's edge), at whole, fractional and offset scales.
TEST(BoltStrokes, FillsExactlyAsTheRendererStrokesThroughTheArea)
{
    const juce::Rectangle<float> area(0.0f, 0.0f, 520.0f, 560.0f);
    const juce::Rectangle<float> target(300.0f, 330.0f, 110.0f, 120.0f);
    juce::Path outline;
    outline.addRoundedRectangle(area, 14.0f);
    const juce::Array<juce::Path> cutouts{evenOddCutout(area, {20.0f, 40.0f, 90.0f, 22.0f}),
                                          evenOddCutout(area, {70.0f, 50.0f, 90.0f, 22.0f}),
                                          evenOddCutout(area, {440.0f, 200.0f, 120.0f, 24.0f})};

    const juce::AffineTransform transforms[] = {juce::AffineTransform(), juce::AffineTransform::scale(1.3f),
                                                juce::AffineTransform::scale(1.3f).translated(0.37f, 0.61f),
                                                juce::AffineTransform::scale(1.625f)};
    for (const auto& toPixels : transforms)
        for (const int kind : {0, 1, 2})
            for (const float intensity : {1.0f, 0.61f, 0.13f})
            {
                SCOPED_TRACE(testing::Message()
                             << "scale " << toPixels.mat00 << " kind " << kind << " intensity " << intensity);
                const int seed = 900 + kind;
                const auto pixels = area.transformedBy(toPixels).getSmallestIntegerContainer();
                const auto under = backdrop(pixels.getRight(), pixels.getBottom());

                auto expected = under.createCopy();
                {
                    juce::Graphics g(expected);
                    g.addTransform(toPixels);
                    g.reduceClipRegion(outline);
                    for (const auto& cutout : cutouts)
                        g.reduceClipRegion(cutout);
                    juce::Random random(seed);
                    const LightningBolt::Strike strike{area, target, intensity};
                    if (kind == 2)
                        LightningBolt::drawStrong(g, strike, random);
                    else
                        LightningBolt::drawOrdinary(g, strike, kind, seed, random);
                }

                BoltStrokes strokes;
                strokes.update({seed, kind, area, target, outline, cutouts, toPixels, under.getBounds()});
                auto kept = under.createCopy();
                strokes.fill(kept, intensity);

                EXPECT_EQ(testing_support::largestDifference(kept, expected), 0);
                EXPECT_GT(testing_support::countDifferences(kept, under), 500) << "the strokes show";
                juce::RectangleList<int> beyondReach(kept.getBounds());
                beyondReach.subtract(strokes.reach());
                for (const auto& part : beyondReach)
                    EXPECT_EQ(testing_support::countDifferences(kept, under, part), 0) << "outside its reach";
            }
}

class BoltStrokesInWindow : public EditorTest
{
protected:
    void showBolt(int seed, float intensity, bool drawsSurface)
    {
        auto& panel = Access::panel(*editor);
        auto state = panel.getState();
        state.boltIntensity = intensity;
        state.boltKind = 2;
        state.boltSeed = seed;
        state.boltTarget = Access::mascot(*editor).getBounds().toFloat();
        state.drawsSurface = drawsSurface;
        panel.setState(state);
    }

    // The window with the strokes beneath the panel, and as the panel draws everything itself.
    void expectAsDrawnByThePanel(int seed, float intensity)
    {
        showBolt(seed, intensity, false);
        const auto beneath = paintEditor();
        showBolt(seed, intensity, true);
        const auto byPanel = paintEditor();
        showBolt(seed, intensity, false);
        EXPECT_LE(testing_support::largestDifference(beneath, byPanel), 2);
    }
};

// A frame painted again at the same brightness (a repaint with no new state) must not lay the
// strokes over last frame's strokes.
TEST_F(BoltStrokesInWindow, SameBrightnessAgainDrawsEachStrokeOnce)
{
    editor->setSize(725, 920);
    showBolt(4711, 0.8f, false);
    const auto first = paintEditor();
    for (int again = 1; again <= 2; ++again)
        EXPECT_EQ(testing_support::largestDifference(first, paintEditor()), 0) << "painted again " << again;
    showBolt(4711, 0.8f, true);
    EXPECT_LE(testing_support::largestDifference(first, paintEditor()), 2);
}

// The kept strokes follow the bolt: a new seed, new cutouts and a new size each give the strokes the
// panel itself would draw, not the ones kept from before.
TEST_F(BoltStrokesInWindow, RebuiltWhenTheBoltsShapeChanges)
{
    auto& panel = Access::panel(*editor);
    editor->setSize(725, 920);
    expectAsDrawnByThePanel(4711, 0.9f);
    showBolt(4711, 0.9f, false);
    const auto before = paintEditor();

    {
        SCOPED_TRACE("new seed");
        expectAsDrawnByThePanel(4712, 0.9f);
        showBolt(4712, 0.9f, false);
        EXPECT_GT(testing_support::countDifferences(paintEditor(), before, 8), 1000) << "another shape shows";
    }
    {
        SCOPED_TRACE("new cutouts");
        panel.setPillCutouts({panel.getLocalBounds().toFloat().withSizeKeepingCentre(300.0f, 40.0f)});
        expectAsDrawnByThePanel(4712, 0.9f);
    }
    {
        SCOPED_TRACE("new size");
        editor->setSize(558, 708);
        expectAsDrawnByThePanel(4712, 0.9f);
    }
}
} // namespace
