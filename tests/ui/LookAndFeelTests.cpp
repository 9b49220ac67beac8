/*
 * Tests for the two look-and-feel classes. Both must register the same colours for the JUCE colour
 * IDs in one table. GremlinLookAndFeel must paint rotary knobs with a track, a value arc, a body,
 * a rim and pointer dots. UnderlineComboLnF must paint a combo box as left-aligned bold text over
 * a pink underline with a chevron and no background. The painting tests render into a transparent
 * ARGB image and sample single pixels or count pixels by colour, so every sampled position follows
 * from the geometry given in the fixtures' comments.
 */
#include "support/Pictures.h"

#include "ui/components/GremlinLookAndFeel.h"
#include "ui/components/Palette.h"
#include "ui/components/UnderlineComboLnF.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct ColourRow
{
    int id;
    juce::Colour colour;
};

// Both looks are checked against this single table, so a colour must be changed in both classes or
// the test fails.
const ColourRow colourTable[] = {
    {juce::Slider::rotarySliderFillColourId, Palette::violet},
    {juce::Slider::rotarySliderOutlineColourId, juce::Colour(0xff322c40)},
    {juce::Slider::thumbColourId, Palette::teal},
    {juce::Slider::textBoxTextColourId, Palette::offWhite},
    {juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack},
    {juce::Label::textColourId, Palette::offWhite},
    {juce::ComboBox::backgroundColourId, Palette::surface},
    {juce::ComboBox::textColourId, Palette::offWhite},
    {juce::ComboBox::outlineColourId, Palette::line},
    {juce::ComboBox::arrowColourId, Palette::greyViolet},
    {juce::PopupMenu::backgroundColourId, Palette::surface},
    {juce::PopupMenu::textColourId, Palette::offWhite},
    {juce::PopupMenu::highlightedBackgroundColourId, Palette::violet},
    {juce::PopupMenu::highlightedTextColourId, Palette::ink},
    {juce::PopupMenu::headerTextColourId, Palette::greyViolet},
    {juce::AlertWindow::backgroundColourId, Palette::surface},
    {juce::AlertWindow::textColourId, Palette::offWhite},
    {juce::AlertWindow::outlineColourId, Palette::line},
    {juce::TextEditor::backgroundColourId, Palette::ink},
    {juce::TextEditor::textColourId, Palette::offWhite},
    {juce::TextEditor::highlightedTextColourId, Palette::ink},
    {juce::TextEditor::highlightColourId, Palette::violet},
    {juce::TextEditor::outlineColourId, Palette::line},
    {juce::TextEditor::focusedOutlineColourId, Palette::teal},
    {juce::TextButton::buttonColourId, Palette::surface},
    {juce::TextButton::textColourOffId, Palette::offWhite},
};

TEST(GremlinLookAndFeel, SetsTheWindowColoursOnBothLooks)
{
    GremlinLookAndFeel gremlin;
    UnderlineComboLnF underline;
    for (const auto& row : colourTable)
    {
        // ARGB values are compared exactly, and the failing ID is printed in hex.
        EXPECT_EQ(gremlin.findColour(row.id).getARGB(), row.colour.getARGB())
            << "colour id 0x" << std::hex << row.id;
        EXPECT_EQ(underline.findColour(row.id).getARGB(), row.colour.getARGB())
            << "colour id 0x" << std::hex << row.id;
    }
}

// A knob painted into a 100 x 100 image: the box reduced by 3 gives centre (50, 50) and radius 47.
class KnobPainting : public ::testing::Test
{
protected:
    // Start and end lie 1.6π apart clockwise from the top (216° round to 504°, which is 144°).
    // This leaves a 0.4π gap centred straight down.
    static constexpr float startAngle = juce::MathConstants<float>::pi * 1.2f;
    static constexpr float endAngle = juce::MathConstants<float>::pi * 2.8f;
    static constexpr float centre = 50.0f;
    static constexpr float radius = 47.0f;

    juce::Image paintKnob(float position, juce::Rectangle<int> box = {0, 0, 100, 100})
    {
        // The image is cleared, so any pixel the knob leaves unpainted has alpha 0.
        juce::Image image(juce::Image::ARGB, 100, 100, true);
        juce::Graphics g(image);
        // The knob is passed so the look can read the knob's own colours, such as a fill colour
        // set on it.
        look.drawRotarySlider(g, box.getX(), box.getY(), box.getWidth(), box.getHeight(), position,
                              startAngle, endAngle, knob);
        return image;
    }

    // Where a point at `fraction` of the radius and `angle` (0 = up, clockwise) lands.
    static juce::Point<float> polar(float angle, float fraction)
    {
        // Angle 0 points up and turns clockwise: x adds the sine, and y subtracts the cosine
        // because image y grows downwards. For example, angle π/2 at fraction 1 gives (97, 50).
        return {centre + std::sin(angle) * fraction * radius, centre - std::cos(angle) * fraction * radius};
    }

    static juce::Colour pixelAt(const juce::Image& image, juce::Point<float> p)
    {
        // Flooring picks the pixel whose square contains the point.
        return image.getPixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }

    GremlinLookAndFeel look;
    juce::Slider knob{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox};

    // The look is cleared in TearDown, so the knob holds no pointer to it once the test ends.
    void SetUp() override { knob.setLookAndFeel(&look); }
    void TearDown() override { knob.setLookAndFeel(nullptr); }
};

TEST_F(KnobPainting, AtZeroThePointerSitsAtTheStartAngleAndOnlyTheTrackShows)
{
    const auto image = paintKnob(0.0f);

    // The pointer dots sit 0.52 of the radius out, 47 × 0.52 = 24.44 pixels from the centre.
    const auto pointer = polar(startAngle, 0.52f);
    EXPECT_TRUE(testing_support::isNear(pixelAt(image, pointer), Palette::ink))
        << "centre dot of the pointer";
    // Between the 3-pixel centre dot and the 6.8-pixel outer dot: the fill colour, here the look's violet.
    // The pixel lies almost wholly in that ring; its far corner takes a little of the body.
    EXPECT_TRUE(testing_support::isNear(pixelAt(image, pointer + juce::Point<float>(2.4f, 0.0f)),
                                        Palette::violet, 16));

    // At the top of the travel the arc is the plain track, not the value colour.
    EXPECT_TRUE(testing_support::isNear(pixelAt(image, polar(0.0f, 0.92f)), juce::Colour(0xff2c2838)));
}

TEST_F(KnobPainting, ValueArcAndPointerTakeTheKnobsOwnFillColour)
{
    const juce::Colour own(0xff20e040);
    knob.setColour(juce::Slider::rotarySliderFillColourId, own);
    const auto image = paintKnob(1.0f);

    // At position 1 the arc covers the whole travel, so both the top and the right-hand side carry
    // the knob's colour.
    EXPECT_TRUE(testing_support::isNear(pixelAt(image, polar(0.0f, 0.92f)), own))
        << "value arc over the whole track";
    EXPECT_TRUE(
        testing_support::isNear(pixelAt(image, polar(juce::MathConstants<float>::halfPi, 0.92f)), own));
    const auto pointer = polar(endAngle, 0.52f);
    EXPECT_TRUE(testing_support::isNear(pixelAt(image, pointer), Palette::ink));
    // The offset is mirrored from the zero test to reach the outer dot's ring on the other side of
    // the pointer.
    EXPECT_TRUE(testing_support::isNear(pixelAt(image, pointer + juce::Point<float>(-2.4f, 0.0f)), own, 16));
}

TEST_F(KnobPainting, ValueArcFallsBackToVioletWithoutAKnobColour)
{
    const auto image = paintKnob(1.0f);
    EXPECT_TRUE(testing_support::isNear(pixelAt(image, polar(0.0f, 0.92f)), Palette::violet));
}

TEST_F(KnobPainting, BodyRimAndTheGapAtTheBottom)
{
    const auto image = paintKnob(0.5f);

    // The body's gradient runs between its two dark shades; its centre is opaque and in between.
    const auto body = image.getPixelAt(50, 40);
    EXPECT_EQ(body.getAlpha(), 255);
    EXPECT_GE(body.getBlue(), 0x20);
    EXPECT_LE(body.getBlue(), 0x36);

    // 0.78 of the radius, about 36.7 pixels from the centre, falls on the rim.
    EXPECT_TRUE(testing_support::isNear(pixelAt(image, polar(juce::MathConstants<float>::halfPi, 0.78f)),
                                        Palette::line, 6))
        << "rim";
    // The track leaves the bottom open; the box corners stay empty.
    EXPECT_EQ(pixelAt(image, polar(juce::MathConstants<float>::pi, 0.92f)).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(2, 2).getAlpha(), 0);
}

TEST_F(KnobPainting, ABoxUnderSixPixelsDrawsOnlyThePointerDots)
{
    // Box (10, 10, 5, 5) reduces to nothing: both dots sit at (13, 13).
    const auto image = paintKnob(0.5f, {10, 10, 5, 5});

    EXPECT_TRUE(testing_support::isNear(image.getPixelAt(12, 12), Palette::ink));
    EXPECT_TRUE(testing_support::isNear(image.getPixelAt(13, 13), Palette::ink));
    // This pixel lies right of the shared dot centre, in the outer dot's fill colour.
    EXPECT_TRUE(testing_support::isNear(image.getPixelAt(15, 12), Palette::violet));

    const auto painted = testing_support::boundsOfPixels(image, image.getBounds(),
                                                         [](juce::Colour c) { return c.getAlpha() > 0; });
    // Every painted pixel must fall within (9, 9) to (16, 16), around (13, 13), so nothing but the
    // dots is drawn.
    EXPECT_TRUE(juce::Rectangle<int>(9, 9, 8, 8).contains(painted)) << painted.toString();
}

// The MODE selector: a 120 x 30 box whose text sits left in bold 17 above a pink underline.
class UnderlineCombo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        box.setLookAndFeel(&look);
        box.setColour(juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
        box.addItem("TIME", 1);
        // Selects TIME without firing change callbacks.
        box.setSelectedId(1, juce::dontSendNotification);
        box.setBounds(0, 0, 120, 30);
    }
    void TearDown() override { box.setLookAndFeel(nullptr); }

    // The combo box shows its text through a child Label. The first one found is returned, or
    // nullptr if there is none.
    juce::Label* label() const
    {
        for (auto* child : box.getChildren())
            if (auto* found = dynamic_cast<juce::Label*>(child))
                return found;
        return nullptr;
    }

    static bool isPinkish(juce::Colour c)
    {
        return c.getAlpha() > 100 && c.getRed() > 200 && c.getGreen() < 100;
    }
    // Green above 120 picks out the light text. isPinkish expects green below 100 in the pink
    // underline and chevron.
    static bool isTextPixel(juce::Colour c) { return c.getAlpha() > 0 && c.getGreen() > 120; }

    UnderlineComboLnF look;
    juce::ComboBox box;
};

TEST_F(UnderlineCombo, DrawsATwoPixelPinkUnderlineAndAChevronButNoBackground)
{
    const auto image = testing_support::paintToImage(box);

    // The underline fills the bottom two rows (28 and 29) across the full width, while row 27
    // stays empty.
    for (int x : {0, 60, 119})
    {
        EXPECT_TRUE(testing_support::isNear(image.getPixelAt(x, 28), Palette::pink)) << x;
        EXPECT_TRUE(testing_support::isNear(image.getPixelAt(x, 29), Palette::pink)) << x;
        EXPECT_EQ(image.getPixelAt(x, 27).getAlpha(), 0) << x;
    }

    // Chevron centred at x = 104: its tip near (104, 16.5), its arms rising to y = 11 at x = 99 and 109.
    EXPECT_TRUE(isPinkish(image.getPixelAt(104, 16)));
    EXPECT_TRUE(isPinkish(image.getPixelAt(101, 13)));
    EXPECT_TRUE(isPinkish(image.getPixelAt(106, 13)));
    EXPECT_EQ(image.getPixelAt(104, 11).getAlpha(), 0) << "inside the V";
    EXPECT_EQ(image.getPixelAt(114, 13).getAlpha(), 0) << "right of the chevron";
    EXPECT_EQ(image.getPixelAt(60, 3).getAlpha(), 0) << "no background fill";
}

TEST_F(UnderlineCombo, PlacesTheLabelClearOfTheChevronInBold17)
{
    auto* text = label();
    ASSERT_NE(text, nullptr);
    // The label spans x = 2 to 100, ending left of the chevron, and stops at y = 27 above the
    // underline.
    EXPECT_EQ(text->getBounds(), juce::Rectangle<int>(2, 0, 98, 27));
    EXPECT_FLOAT_EQ(text->getFont().getHeight(), 17.0f);
    EXPECT_TRUE(text->getFont().isBold());
    EXPECT_EQ(text->getJustificationType(), juce::Justification(juce::Justification::centredLeft));

    EXPECT_FLOAT_EQ(look.getComboBoxFont(box).getHeight(), 17.0f);
    EXPECT_TRUE(look.getComboBoxFont(box).isBold());
}

TEST_F(UnderlineCombo, LongTextIsClippedBeforeTheChevron)
{
    box.addItem("FILTERFILTERFILTERFILTER", 2);
    box.setSelectedId(2, juce::dontSendNotification);
    const auto image = testing_support::paintToImage(box);

    // More than 20 text pixels must fall in the first 100 columns and none in the last 20, where
    // the chevron sits.
    EXPECT_GT(testing_support::countPixels(image, {0, 0, 100, 27}, isTextPixel), 20) << "the text is drawn";
    EXPECT_EQ(testing_support::countPixels(image, {100, 0, 20, 27}, isTextPixel), 0)
        << "nothing of it beside the chevron";
}
} // namespace
