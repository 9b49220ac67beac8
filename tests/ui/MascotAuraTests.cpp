#include "support/Pictures.h"
#include "ui/components/MascotAura.h"
#include "ui/components/Palette.h"

#include <gtest/gtest.h>

namespace
{
// The mascot's halo in a component placed and scaled as the window places the mascot: kept in a
// picture, or filled directly as every frame once did.
struct Halo : juce::Component
{
    bool kept = true;
    float alpha = 1.0f;
    MascotAura aura;

    MascotAura::Shape shape() const
    {
        const auto size = static_cast<float>(getWidth());
        return {{size / 2.0f, 0.535f * size}, 0.46f * size * 1.12f};
    }

    void paint(juce::Graphics& g) override
    {
        if (kept)
            aura.paint(g, DevicePixelGrid::of(*this, g), shape(), alpha);
        else
            MascotAura::paintDirectly(g, shape(), alpha);
    }
};

struct Scene
{
    juce::Component top;
    juce::Component panel;
    Halo halo;

    Scene(float scale, juce::Point<int> haloPosition)
    {
        top.setBounds(0, 0, 760, 940);
        top.addAndMakeVisible(panel);
        panel.setBounds(14, 58, 530, 536);
        panel.setTransform(juce::AffineTransform::scale(scale));
        panel.addAndMakeVisible(halo);
        halo.setBounds(haloPosition.x, haloPosition.y, 144, 144);
    }

    juce::Image paint() { return testing_support::paintOver(top, Palette::surface); }
};

// Every brightness the halo takes while the music plays, at the window's scales and at places that
// put the halo between two pixels: the kept picture looks as the direct fill, to two levels.
TEST(MascotAura, LooksAsTheGlowFilledDirectly)
{
    struct Row
    {
        float scale;
        juce::Point<int> position;
    };
    const Row rows[] = {
        {1.0f, {193, 32}}, {725.0f / 558.0f, {193, 32}}, {0.6f, {193, 32}}, {1.17f, {37, 211}}};
    for (const auto& row : rows)
    {
        Scene kept(row.scale, row.position);
        Scene direct(row.scale, row.position);
        direct.halo.kept = false;
        direct.halo.alpha = 0.0f;
        const auto none = direct.paint();
        for (const float alpha : {1.0f, 0.93f, 0.65f, 0.5f, 0.43f})
        {
            SCOPED_TRACE(testing::Message() << "scale " << row.scale << " alpha " << alpha);
            kept.halo.alpha = alpha;
            direct.halo.alpha = alpha;
            const auto expected = direct.paint();
            EXPECT_LE(testing_support::largestDifference(kept.paint(), expected), 2);
            EXPECT_GT(testing_support::countDifferences(expected, none, 3), 1000) << "the halo shows";
        }
    }
}

// A resized window or a halo of another size draws the picture again rather than stretching the old.
TEST(MascotAura, FollowsTheScaleAndTheShape)
{
    Scene kept(1.0f, {193, 32});
    kept.paint();
    kept.panel.setTransform(juce::AffineTransform::scale(1.3f));
    Scene direct(1.3f, {193, 32});
    direct.halo.kept = false;
    EXPECT_LE(testing_support::largestDifference(kept.paint(), direct.paint()), 2) << "rescaled";

    kept.halo.setSize(120, 120);
    direct.halo.setSize(120, 120);
    EXPECT_LE(testing_support::largestDifference(kept.paint(), direct.paint()), 2) << "resized";
}
} // namespace
