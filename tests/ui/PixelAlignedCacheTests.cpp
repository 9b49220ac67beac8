/*
 * Checks that a component given a PixelAlignedCache looks, within a difference of 2, the same as
 * one drawn directly, across scales, fractional positions and alphas. Each Scene builds a top,
 * scaled panel and sample tree, and a cached scene is compared with an identical uncached one.
 * Further tests count the sample's paint calls to show that the cache draws once and copies
 * afterwards until repaint() is called. They also show that the cache draws afresh when the
 * panel's scale changes.
 */
#include "support/Pictures.h"

#include "ui/components/PixelAlignedCache.h"

#include <gtest/gtest.h>

namespace
{
// Something with antialiased edges, text and translucency, so any resampling or misplacement shows.
struct Sample : juce::Component
{
    // Read on every paint, so changing it without calling repaint() shows whether a stale cached
    // image is being copied.
    juce::Colour colour{0xffff2ea6};

    void paint(juce::Graphics& g) override
    {
        // Counts real draws, so the tests can tell a fresh draw from a copy out of the cache.
        ++paints;
        g.setColour(colour.withAlpha(0.7f));
        g.fillEllipse(getLocalBounds().toFloat().reduced(2.5f));
        g.setColour(juce::Colours::white);
        g.drawLine(0.0f, 0.0f, static_cast<float>(getWidth()), static_cast<float>(getHeight()), 1.3f);
        g.setFont(11.0f);
        g.drawText("GATE", getLocalBounds(), juce::Justification::centred);
    }

    int paints = 0;
};

// A window-like parent scaled as the editor scales its children, with the sample at an odd place.
struct Scene
{
    juce::Component top;
    juce::Component panel;
    Sample sample;

    // The scale transform also moves child positions, so the sample lands at fractional device
    // pixels: at scale 1.3 a sample x of 73 becomes 94.9.
    Scene(float scale, juce::Point<int> panelPosition, juce::Point<int> samplePosition)
    {
        top.setBounds(0, 0, 400, 300);
        top.addAndMakeVisible(panel);
        panel.setBounds(panelPosition.x, panelPosition.y, 200, 150);
        panel.setTransform(juce::AffineTransform::scale(scale));
        panel.addAndMakeVisible(sample);
        sample.setBounds(samplePosition.x, samplePosition.y, 43, 37);
    }

    // Both scenes render over the same background, so cached and direct images are compared after
    // compositing.
    juce::Image paint() { return testing_support::paintOver(top, juce::Colour(0xff1a1722)); }
};

TEST(PixelAlignedCache, CopiesLookExactlyLikeDrawingDirectly)
{
    struct Row
    {
        float scale;
        juce::Point<int> panel, sample;
        float alpha;
    };
    // The rows mix unit, enlarging and shrinking scales with positions that land on different
    // pixel fractions, and the last two add translucency.
    const Row rows[] = {
        {725.0f / 558.0f, {14, 58}, {20, 133}, 1.0f},
        {725.0f / 558.0f, {14, 58}, {20, 173}, 1.0f},
        {1.0f, {14, 58}, {8, 186}, 1.0f},
        {1.3f, {14, 58}, {8, 186}, 1.0f},
        {1.3f, {14, 58}, {73, 101}, 1.0f},
        {0.6f, {14, 58}, {137, 11}, 1.0f},
        {1.3f, {3, 7}, {11, 13}, 0.4f},
        {0.87f, {5, 9}, {21, 3}, 0.45f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message()
                     << "scale " << row.scale << " alpha " << row.alpha << " at " << row.sample.toString());
        // Two separate trees keep the direct one free of any cache, so it stays the reference.
        Scene direct(row.scale, row.panel, row.sample);
        Scene cached(row.scale, row.panel, row.sample);
        direct.sample.setAlpha(row.alpha);
        cached.sample.setAlpha(row.alpha);
        // Only the cached scene gets the cache, after its alpha is set.
        PixelAlignedCache::attachTo(cached.sample);

        const auto expected = direct.paint();
        // The first paint fills the cache and the second only copies it, so both paths are held to
        // the same tolerance.
        EXPECT_LE(testing_support::largestDifference(cached.paint(), expected), 2) << "first paint";
        EXPECT_LE(testing_support::largestDifference(cached.paint(), expected), 2) << "copied from the cache";
    }
}

TEST(PixelAlignedCache, DrawsOnceUntilTheComponentAsksToBeRepainted)
{
    Scene scene(1.3f, {14, 58}, {73, 101});
    scene.top.setVisible(true); // repaint requests travel only through visible components
    PixelAlignedCache::attachTo(scene.sample);

    // Three paints of the tree with no repaint request in between must draw the sample only once.
    const auto first = scene.paint();
    scene.paint();
    scene.paint();
    EXPECT_EQ(scene.sample.paints, 1);

    // A change the component has not announced does not show...
    scene.sample.colour = juce::Colour(0xffb8f43a);
    // A difference of 0 proves the old image was copied, not redrawn.
    EXPECT_EQ(testing_support::largestDifference(scene.paint(), first), 0);
    // ...once it repaints, the cache draws it afresh.
    scene.sample.repaint();
    const auto changed = scene.paint();
    EXPECT_EQ(scene.sample.paints, 2);
    // More than 50 shows that the new colour really reached the picture.
    EXPECT_GT(testing_support::largestDifference(changed, first), 50);

    Scene direct(1.3f, {14, 58}, {73, 101});
    direct.sample.colour = juce::Colour(0xffb8f43a);
    // The redrawn image must match a direct drawing with the new colour.
    EXPECT_LE(testing_support::largestDifference(changed, direct.paint()), 2);
}

TEST(PixelAlignedCache, FollowsTheScaleWhenTheWindowIsResized)
{
    Scene scene(1.0f, {14, 58}, {73, 101});
    PixelAlignedCache::attachTo(scene.sample);
    scene.paint();
    // The scale changes after the cache was filled, and no repaint is asked for.
    scene.panel.setTransform(juce::AffineTransform::scale(1.3f));

    Scene direct(1.3f, {14, 58}, {73, 101});
    EXPECT_LE(testing_support::largestDifference(scene.paint(), direct.paint()), 2);
}
} // namespace
