#include "EditorTestFixture.h"
#include "support/Pictures.h"
#include "ui/components/FlashBlend.h"

#include <gtest/gtest.h>

namespace
{
juce::Image randomImage(int width, int height, bool opaque, juce::Random& random)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto alpha = static_cast<juce::uint8>(opaque ? 255 : random.nextInt(256));
            image.setPixelAt(x, y,
                             juce::Colour(static_cast<juce::uint8>(random.nextInt(256)),
                                          static_cast<juce::uint8>(random.nextInt(256)),
                                          static_cast<juce::uint8>(random.nextInt(256)), alpha));
        }
    return image;
}

// The renderer's own blend of an image drawn at an alpha is what the loop must reproduce, for every
// alpha a frame can have: the flash then looks the same whichever of the two drew it.
TEST(FlashBlend, BlendsAsTheRendererDrawsAnImageAtAnAlpha)
{
    juce::Random random(7);
    const auto under = randomImage(40, 8, true, random);
    const auto over = randomImage(40, 8, false, random);
    const juce::Rectangle<int> area(3, 1, 34, 6);

    for (int alpha = 0; alpha <= 255; ++alpha)
    {
        auto expected = under.createCopy();
        {
            juce::Graphics g(expected);
            g.reduceClipRegion(area);
            g.setColour(juce::Colours::black.withAlpha(static_cast<juce::uint8>(alpha)));
            g.drawImageAt(over, 0, 0);
        }
        auto blended = under.createCopy();
        FlashBlend::blend(under, over, blended, area, alpha);

        int largest = 0;
        for (int y = 0; y < under.getHeight(); ++y)
            for (int x = 0; x < under.getWidth(); ++x)
                largest = juce::jmax(largest, testing_support::colourDistance(blended.getPixelAt(x, y),
                                                                              expected.getPixelAt(x, y)));
        EXPECT_LE(largest, 1) << "alpha " << alpha;
        EXPECT_EQ(blended.getPixelAt(0, 0), under.getPixelAt(0, 0)) << "outside the area nothing changes";
    }
}

class BoltFlashBeneath : public EditorTest
{
};

// The window draws the panel's surface in its background; the bolt's flash goes there too, and must
// look as when the panel draws both itself, at every scale, kind and brightness of a fade.
TEST_F(BoltFlashBeneath, LooksAsWhenThePanelDrawsTheFlashItself)
{
    auto& panel = Access::panel(*editor);
    const auto show = [&panel](float intensity, bool drawsSurface)
    {
        auto state = panel.getState();
        state.boltIntensity = intensity;
        state.drawsSurface = drawsSurface;
        panel.setState(state);
    };
    for (const int width : {558, 725, 335})
    {
        editor->setSize(width, juce::roundToInt(static_cast<float>(width) * 708.0f / 558.0f));
        for (const int kind : {0, 1, 2})
        {
            auto state = panel.getState();
            state.boltTarget = Access::mascot(*editor).getBounds().toFloat();
            state.boltKind = kind;
            state.boltSeed = 4242 + kind;
            panel.setState(state);
            show(0.0f, false);
            const auto boltFree = paintEditor();
            for (float intensity = 1.0f; intensity > 0.02f; intensity *= 0.6f)
            {
                SCOPED_TRACE(testing::Message()
                             << "width " << width << " kind " << kind << " intensity " << intensity);
                show(intensity, false);
                const auto beneath = paintEditor();
                show(intensity, true);
                const auto byPanel = paintEditor();
                EXPECT_LE(testing_support::largestDifference(beneath, byPanel), 2);
                EXPECT_GT(testing_support::countDifferences(beneath, boltFree, 0), 1000) << "the flash shows";
            }
        }
    }
}
} // namespace
