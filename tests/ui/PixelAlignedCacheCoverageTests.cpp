#include "support/PanelScene.h"
#include "support/Pictures.h"
#include "ui/components/PixelAlignedCache.h"

#include <gtest/gtest.h>

namespace
{
// An opaque pad with rounded corners, as the sketch pad is.
struct Pad : juce::Component
{
    juce::Colour colour{0xff0f0d14};
    juce::Rectangle<int> gap; // left transparent

    void paint(juce::Graphics& g) override
    {
        g.excludeClipRegion(gap);
        g.setColour(colour);
        g.fillRoundedRectangle(getLocalBounds().toFloat(), 6.0f);
    }
};

struct Scene : testing_support::PanelScene
{
    Pad pad;

    explicit Scene(float scale) : PanelScene(scale) { keep(pad); }

    // The grid the pad paints on in the window's picture.
    DevicePixelGrid padGrid() { return gridOf(pad); }

    // An area of the panel in the window's pixels: every pixel that lies wholly inside it.
    juce::Rectangle<int> inWindowPixels(juce::Rectangle<int> panelArea) const
    {
        const auto area = panelArea.toFloat().transformedBy(
            juce::AffineTransform::translation(panel.getPosition().toFloat())
                .followedBy(panel.getTransform()));
        return juce::Rectangle<int>::leftTopRightBottom(
            static_cast<int>(std::ceil(area.getX())), static_cast<int>(std::ceil(area.getY())),
            static_cast<int>(std::floor(area.getRight())), static_cast<int>(std::floor(area.getBottom())));
    }
};

// What the cache reports as opaque really shows the pad's own colour on screen, wherever it is placed,
// and it is nearly the whole pad.
TEST(PixelAlignedCacheCoverage, ReportsWhereTheComponentHidesWhatIsBeneath)
{
    for (const float scale : {1.0f, 725.0f / 558.0f, 0.6f, 0.87f})
    {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        Scene scene(scale);
        EXPECT_TRUE(PixelAlignedCache::opaqueAreaOf(scene.pad, scene.padGrid()).isEmpty())
            << "nothing drawn yet";
        const auto picture = scene.paint();

        const auto areas = PixelAlignedCache::opaqueAreaOf(scene.pad, scene.padGrid());
        ASSERT_EQ(areas.getNumRectangles(), 1);
        const auto area = areas.getRectangle(0);
        EXPECT_TRUE(scene.pad.getBounds().contains(area));
        EXPECT_GE(area.getWidth(), 230);
        EXPECT_GE(area.getHeight(), 230);
        const auto pixels = scene.inWindowPixels(area);
        EXPECT_EQ(testing_support::countPixels(picture, pixels,
                                               [&](juce::Colour c) { return c != scene.pad.colour; }),
                  0);
    }
}

TEST(PixelAlignedCacheCoverage, ReportsNothingWhereTheComponentMayNotHide)
{
    Scene scene(1.3f);
    scene.paint();
    ASSERT_FALSE(PixelAlignedCache::opaqueAreaOf(scene.pad, scene.padGrid()).isEmpty());

    // A band across the middle is about to be drawn again: whatever it will look like, it is left out.
    scene.top.setVisible(true); // repaint requests travel only through visible components
    scene.pad.repaint(0, 100, 250, 20);
    const auto pending = PixelAlignedCache::opaqueAreaOf(scene.pad, scene.padGrid());
    EXPECT_FALSE(pending.isEmpty());
    EXPECT_FALSE(pending.intersects(juce::Rectangle<int>(266, 363, 250, 20)));

    // Left transparent there, the band is no longer reported once it has been drawn.
    scene.pad.gap = {0, 30, 250, 30};
    scene.pad.repaint();
    scene.paint();
    const auto afterGap = PixelAlignedCache::opaqueAreaOf(scene.pad, scene.padGrid());
    EXPECT_FALSE(afterGap.isEmpty());
    EXPECT_FALSE(afterGap.intersects(juce::Rectangle<int>(266, 263 + 30, 250, 30)));

    // Dimmed, hidden, on another grid or without a cache, it hides nothing.
    scene.pad.setAlpha(0.99f);
    EXPECT_TRUE(PixelAlignedCache::opaqueAreaOf(scene.pad, scene.padGrid()).isEmpty()) << "dimmed";
    scene.pad.setAlpha(1.0f);
    auto otherGrid = scene.padGrid();
    otherGrid.offset.x += 0.25f;
    EXPECT_TRUE(PixelAlignedCache::opaqueAreaOf(scene.pad, otherGrid).isEmpty()) << "another grid";
    scene.pad.setVisible(false);
    EXPECT_TRUE(PixelAlignedCache::opaqueAreaOf(scene.pad, scene.padGrid()).isEmpty()) << "hidden";
    scene.pad.setVisible(true);
    scene.pad.setCachedComponentImage(nullptr);
    EXPECT_TRUE(PixelAlignedCache::opaqueAreaOf(scene.pad, scene.padGrid()).isEmpty()) << "no cache";
}
} // namespace
