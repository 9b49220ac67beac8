#include "support/PanelScene.h"
#include "support/Pictures.h"
#include "ui/components/Palette.h"
#include "ui/components/PixelAlignedCache.h"
#include "ui/components/SectionPanel.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// Opaque, with translucent slots, antialiased edges and a frame, as the sketch pad is.
struct Slots : juce::Component
{
    void paint(juce::Graphics& g) override
    {
        const auto bounds = getLocalBounds().toFloat();
        g.setColour(Palette::ink);
        g.fillRoundedRectangle(bounds, 6.0f);
        const float slotWidth = bounds.getWidth() / 16.0f;
        for (int i = 0; i < 16; ++i)
        {
            g.setColour(Palette::line.withAlpha(0.35f));
            g.fillRoundedRectangle(static_cast<float>(i) * slotWidth + 1.5f, 3.0f, slotWidth - 3.0f,
                                   bounds.getHeight() - 6.0f, 2.0f);
        }
        g.setColour(Palette::padFrame);
        g.drawRoundedRectangle(bounds.reduced(0.75f), 6.0f, 1.4f);
    }
};

struct Scene : testing_support::PanelScene
{
    Slots slots;

    explicit Scene(float scale) : PanelScene(scale) { keep(slots); }

    juce::RectangleList<int> opaqueArea() { return PixelAlignedCache::opaqueAreaOf(slots, gridOf(slots)); }
};

// A playhead's narrow columns repainted through the kept picture come out exactly as the picture
// drawn whole: the renderer's rounding along the clip's edges leaves no seam, and the opaque
// component stays opaque where it was, so what lies beneath it still need not be drawn.
TEST(PartialRepaint, ColumnsRepaintedThroughTheCacheAreExactlyTheWholePicture)
{
    for (const float scale : {0.6f, 1.0f, 725.0f / 558.0f, 1.3f})
    {
        SCOPED_TRACE(scale);
        Scene scene(scale);
        scene.top.setVisible(true); // repaint requests travel only through visible components
        const auto whole = scene.paint();
        const auto opaqueBefore = scene.opaqueArea();
        ASSERT_EQ(opaqueBefore.getNumRectangles(), 1);

        for (const int left : {17, 48, 111, 203})
        {
            scene.slots.repaint(left, 0, 17, 250);
            scene.slots.repaint(left + 16, 0, 17, 250);
            EXPECT_EQ(testing_support::largestDifference(scene.paint(), whole), 0) << "column at " << left;
            EXPECT_EQ(scene.opaqueArea().getBounds(), opaqueBefore.getBounds());
        }
    }
}

// The panel painted at `scale` into a transparent image, only inside `clip` (in the panel's units)
// when one is given.
juce::Image paintPanel(SectionPanel& panel, float scale, std::optional<juce::Rectangle<int>> clip)
{
    juce::Image image(juce::Image::ARGB, juce::roundToInt(static_cast<float>(panel.getWidth()) * scale),
                      juce::roundToInt(static_cast<float>(panel.getHeight()) * scale), true);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    if (clip)
        g.reduceClipRegion(*clip);
    panel.paintEntireComponent(g, true);
    return image;
}

// The panel leaves its border out of repaints that cannot reach it (the mascot's, on every frame);
// every repaint that reaches the border or its rounded corners still shows it.
TEST(PartialRepaint, ThePanelsBorderShowsInEveryRepaintThatReachesIt)
{
    SectionPanel panel("JITTLE", Palette::cyan);
    panel.setBounds(14, 58, 530, 536);
    const juce::Rectangle<int> areas[] = {
        {193, 32, 144, 144}, // the mascot's
        {0, 100, 30, 30},    {2, 100, 20, 40},  {3, 3, 16, 16},    {15, 15, 6, 6},
        {510, 516, 18, 18},  {100, 531, 60, 5}, {527, 200, 3, 60}, {17, 17, 496, 502},
    };
    for (const float scale : {0.6f, 1.0f, 1.3f})
    {
        const auto whole = paintPanel(panel, scale, std::nullopt);
        for (const auto& area : areas)
        {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", area " << area.toString());
            const auto part = paintPanel(panel, scale, area);
            const auto pixels = area.toFloat().transformedBy(juce::AffineTransform::scale(scale));
            const auto inside = juce::Rectangle<int>::leftTopRightBottom(
                static_cast<int>(std::ceil(pixels.getX())), static_cast<int>(std::ceil(pixels.getY())),
                static_cast<int>(std::floor(pixels.getRight())),
                static_cast<int>(std::floor(pixels.getBottom())));
            // Along the clip's own edges the renderer rounds the coverage differently: those
            // pixels are left out. A border left out would differ by far more than a level.
            EXPECT_EQ(testing_support::countDifferences(part, whole, inside.reduced(1), 1), 0);
        }
    }
}
} // namespace
