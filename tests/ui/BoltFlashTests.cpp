#include "support/Pictures.h"
#include "ui/components/LightningBolt.h"
#include "ui/components/SectionPanel.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// A window-like parent scaled as the editor scales the panel, with the mascot as the bolt's target.
struct Scene
{
    juce::Component top;
    SectionPanel panel{{}, Palette::cyan};
    float scale;
    juce::Point<int> position{14, 58};

    explicit Scene(float s) : scale(s)
    {
        top.setBounds(0, 0, 740, 940);
        top.addAndMakeVisible(panel);
        panel.setBounds(position.x, position.y, 530, 536);
        panel.setTransform(juce::AffineTransform::scale(scale));
        setBolt(0, 0.0f);
        panel.setPillCutouts({juce::Rectangle<float>{469.0f, 11.0f, 48.0f, 18.0f}});
    }

    void setBolt(int kind, float intensity)
    {
        SectionPanel::State state;
        state.boltKind = kind;
        state.boltSeed = 4242;
        state.boltIntensity = intensity;
        state.boltTarget = {193.0f, 32.0f, 144.0f, 144.0f};
        panel.setState(state);
    }

    juce::Image paint() { return testing_support::paintOver(top, Palette::backgroundTop); }

    // The bolt as a frame drew it before it was kept in an image: every stroke at the frame's
    // brightness, straight onto the panel.
    void paintBoltDirectly(juce::Image& image, float intensity) const
    {
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::translation(position.toFloat())
                           .followedBy(juce::AffineTransform::scale(scale)));
        const auto bounds = panel.getLocalBounds().toFloat();
        juce::Path shape;
        shape.addRoundedRectangle(bounds, 14.0f);
        g.reduceClipRegion(shape);
        const int kind = panel.getState().boltKind;
        g.setGradientFill(
            juce::ColourGradient(Palette::boltFlash.withAlpha((kind == 2 ? 0.34f : 0.22f) * intensity),
                                 bounds.getCentreX(), 0.0f, Palette::boltGlow.withAlpha(0.0f),
                                 bounds.getCentreX(), panel.getState().boltTarget.getBottom(), false));
        g.fillRect(0.0f, 0.0f, bounds.getWidth(), panel.getState().boltTarget.getBottom());
        if (kind == 2)
        {
            g.setColour(Palette::boltBody.withAlpha(0.1f * intensity));
            g.fillRect(bounds);
        }
        juce::Random random(panel.getState().boltSeed);
        const LightningBolt::Strike strike{bounds, panel.getState().boltTarget, intensity};
        if (kind == 2)
            LightningBolt::drawStrong(g, strike, random);
        else
            LightningBolt::drawOrdinary(g, strike, kind, panel.getState().boltSeed, random);
    }
};

TEST(BoltFlash, AFadingBoltLooksAsIfEachFrameDrewItWhole)
{
    for (const float scale : {1.0f, 725.0f / 558.0f})
        for (const int kind : {0, 1, 2})
        {
            Scene cached(scale);
            cached.setBolt(kind, 0.0f);
            Scene reference(scale);
            reference.setBolt(kind, 0.0f);
            const auto boltFree = reference.paint();
            // Away from the border, the title and the pill cutout, which the direct drawing here
            // leaves out.
            const auto inside = juce::Rectangle<float>(14.0f, 58.0f, 530.0f, 536.0f)
                                    .withTrimmedTop(40.0f)
                                    .reduced(6.0f)
                                    .transformedBy(juce::AffineTransform::scale(scale))
                                    .toNearestInt();

            for (float intensity = 1.0f; intensity > 0.02f; intensity *= (kind == 2 ? 0.84f : 0.72f))
            {
                cached.setBolt(kind, intensity);
                auto direct = boltFree.createCopy();
                reference.paintBoltDirectly(direct, intensity);
                const auto picture = cached.paint();
                SCOPED_TRACE(testing::Message()
                             << "scale " << scale << " kind " << kind << " intensity " << intensity);
                // The flash kept at full brightness and copied at the frame's alpha rounds its
                // colours once more than a flash drawn at that alpha: a level or three, no more.
                EXPECT_EQ(countDifferences(picture, direct, inside, 3), 0);
                EXPECT_GT(countDifferences(picture, boltFree, inside, 3), 100) << "the bolt shows";
            }
        }
}
} // namespace
