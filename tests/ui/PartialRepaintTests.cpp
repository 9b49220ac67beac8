#include "support/Pictures.h"
#include "ui/components/Palette.h"
#include "ui/components/PixelAlignedCache.h"

#include <gtest/gtest.h>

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

struct Scene
{
    juce::Component top;
    juce::Component panel;
    Slots slots;

    explicit Scene(float scale)
    {
        top.setBounds(0, 0, 760, 940);
        top.addAndMakeVisible(panel);
        panel.setBounds(14, 58, 530, 536);
        panel.setTransform(juce::AffineTransform::scale(scale));
        panel.addAndMakeVisible(slots);
        slots.setBounds(266, 263, 250, 250);
        PixelAlignedCache::attachTo(slots);
    }

    juce::Image paint() { return testing_support::paintOver(top, juce::Colours::white); }

    juce::RectangleList<int> opaqueArea()
    {
        juce::Image image(juce::Image::ARGB, 1, 1, true);
        juce::Graphics g(image);
        g.addTransform(panel.getTransform());
        return PixelAlignedCache::opaqueAreaOf(slots, DevicePixelGrid::of(slots, g));
    }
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

} // namespace
