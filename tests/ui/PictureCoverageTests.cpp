#include "ui/components/PictureCoverage.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
juce::Image pictureWith(const std::function<void(juce::Graphics&)>& draw, int width = 24, int height = 16)
{
    juce::Image picture(juce::Image::ARGB, width, height, true);
    juce::Graphics g(picture);
    draw(g);
    return picture;
}

TEST(PictureCoverage, FindsWhatAPictureHides)
{
    struct Row
    {
        const char* name;
        std::function<void(juce::Graphics&)> draw;
        juce::Rectangle<int> core;
    };
    const Row rows[] = {
        {"nothing", [](juce::Graphics&) {}, {}},
        {"an opaque block", [](juce::Graphics& g) { g.fillAll(juce::Colours::red); }, {0, 0, 24, 16}},
        {"an opaque rectangle",
         [](juce::Graphics& g)
         {
             g.setColour(juce::Colours::white);
             g.fillRect(3, 2, 15, 11);
         },
         {3, 2, 15, 11}},
        {"a translucent rectangle",
         [](juce::Graphics& g)
         {
             g.setColour(juce::Colours::white.withAlpha(0.9f));
             g.fillRect(5, 4, 9, 7);
         },
         {}},
        // Only what covers the centre counts: a label's lettering off its centre hides nothing.
        {"an opaque block off centre",
         [](juce::Graphics& g)
         {
             g.setColour(juce::Colours::white);
             g.fillRect(16, 1, 6, 5);
         },
         {}},
        // A cross through the centre: the widest row beats the tallest column (15 x 3 against 3 x 14).
        {"a cross",
         [](juce::Graphics& g)
         {
             g.setColour(juce::Colours::white);
             g.fillRect(11, 1, 3, 14);
             g.fillRect(4, 7, 15, 3);
         },
         {4, 7, 15, 3}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const auto picture = pictureWith(row.draw);
        EXPECT_EQ(PictureCoverage::opaqueCore(picture), row.core);
        if (!row.core.isEmpty())
        {
            EXPECT_TRUE(PictureCoverage::isOpaque(picture, row.core));
        }
    }
}

// Only the part of the picture asked about counts.
TEST(PictureCoverage, LooksOnlyInsideTheArea)
{
    const auto picture = pictureWith(
        [](juce::Graphics& g)
        {
            g.setColour(juce::Colours::white);
            g.fillRect(2, 2, 4, 4);
            g.fillRect(14, 9, 6, 5);
        });
    EXPECT_TRUE(PictureCoverage::isOpaque(picture, {15, 10, 4, 3}));
    EXPECT_FALSE(PictureCoverage::isOpaque(picture, {13, 10, 4, 3}));
}

// A round knob's body: the core is a large square-ish block of its inside, and every pixel of it is
// fully opaque (antialiased edge pixels are not).
TEST(PictureCoverage, FindsALargeOpaqueBlockInsideADisc)
{
    const auto picture = pictureWith(
        [](juce::Graphics& g)
        {
            g.setColour(juce::Colour(0xff2b2836));
            g.fillEllipse(3.3f, 2.7f, 40.0f, 40.0f);
        },
        48, 48);
    const auto core = PictureCoverage::opaqueCore(picture);
    EXPECT_TRUE(PictureCoverage::isOpaque(picture, core));
    // The largest square inside a disc of diameter 40 has sides of 28.
    EXPECT_GE(core.getWidth() * core.getHeight(), 24 * 24);
    EXPECT_LE(core.getWidth() * core.getHeight(), 30 * 30);
}
} // namespace
