/*
 * Tests the pills by driving them directly, with synthetic presses, toggle states and button
 * states, and painting them over the dark background with the testing_support helpers. Each check
 * then counts, bounds or compares pixels against colour predicates. PresetPill gets a fixture
 * whose callbacks record which zone a press reached. OnPill and BoltPill share one typed fixture,
 * so every hover check runs once for each type. The bolt icon's size and the bypass colours are
 * read straight from the rendered picture.
 */
#include <gtest/gtest.h>

#include "support/MouseEvents.h"
#include "support/Pictures.h"
#include "ui/components/BoltPill.h"
#include "ui/components/BypassPill.h"
#include "ui/components/HintPill.h"
#include "ui/components/OnPill.h"
#include "ui/components/Palette.h"
#include "ui/components/PresetPill.h"

using namespace testing_support;

namespace
{
// A pixel counts as lettering only when all three channels are above 120, which the pill's dark
// fill and margins never reach.
bool isNameText(juce::Colour c)
{
    return c.getRed() > 120 && c.getGreen() > 120 && c.getBlue() > 120;
}

// Matches when colourDistance is within tolerance; the default of 12 allows for antialiasing and
// blending.
bool isClose(juce::Colour c, juce::Colour expected, int tolerance = 12)
{
    return colourDistance(c, expected) <= tolerance;
}

class PresetPillTest : public ::testing::Test
{
protected:
    // The value each callback records, so a test can tell which zone a press reached.
    enum Zone
    {
        none,
        previous,
        menu,
        next
    };

    // At 200 wide the end zones are 20 pixels each. Each callback appends to clicked, so a press
    // that fires two callbacks or none shows up as a size other than 1.
    void SetUp() override
    {
        pill.setSize(200, 22);
        pill.onPrevious = [this] { clicked.push_back(previous); };
        pill.onNext = [this] { clicked.push_back(next); };
        pill.onOpenMenu = [this] { clicked.push_back(menu); };
    }

    PresetPill pill;
    std::vector<Zone> clicked;
};
} // namespace

TEST_F(PresetPillTest, EndsStepAndMiddleOpensTheMenu)
{
    struct Case
    {
        float x;
        Zone zone;
    };
    // Worked bounds: 19.4 rounds to 19 and stays in previous, 180 is still menu, and 180.6 rounds
    // to 181 and lands in next.
    const Case cases[] = {
        {0.0f, previous}, {19.0f, previous}, {19.4f, previous}, // x is rounded first
        {20.0f, menu},    {100.0f, menu},    {180.0f, menu},    // 180 = width - 20
        {180.6f, next},   {181.0f, next},    {199.0f, next},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE("x = " + juce::String(c.x));
        clicked.clear();
        pill.mouseDown(pressAt(pill, {c.x, 11.0f}));
        // Asserted rather than expected, so front() is never read on an empty vector.
        ASSERT_EQ(clicked.size(), 1u);
        EXPECT_EQ(clicked.front(), c.zone);
    }
}

TEST_F(PresetPillTest, ClicksWithoutCallbacksDoNothing)
{
    // Only onNext stays set, and no press below lands in its zone. The bare pill has no callbacks
    // at all, even at 195 in the next zone.
    pill.onPrevious = nullptr;
    pill.onOpenMenu = nullptr;

    for (float x : {5.0f, 100.0f})
        EXPECT_NO_THROW(pill.mouseDown(pressAt(pill, {x, 11.0f})));
    EXPECT_TRUE(clicked.empty());

    PresetPill bare;
    bare.setSize(200, 22);
    for (float x : {5.0f, 100.0f, 195.0f})
        EXPECT_NO_THROW(bare.mouseDown(pressAt(bare, {x, 11.0f})));
}

TEST_F(PresetPillTest, LongNameIsCutAtTheMarginsWithoutEllipsis)
{
    // At 120 wide the right margin starts at 102, which is 120 - 18.
    pill.setSize(120, 22);
    pill.name = juce::String::repeatedString("M", 40);
    const auto image = render(pill);

    // Nothing of the name outside the 18-pixel margins that hold the arrows.
    EXPECT_EQ(countPixels(image, {0, 0, 18, 22}, isNameText), 0);
    EXPECT_EQ(countPixels(image, {102, 0, 18, 22}, isNameText), 0);

    // The last columns before the right margin still hold full-height letters; an ellipsis
    // would leave only dots on the baseline there.
    EXPECT_GT(countPixels(image, {94, 0, 8, 10}, isNameText), 0);
}

TEST_F(PresetPillTest, NameDimsWhenSettingsNoLongerMatch)
{
    // Scans only columns 30 to width - 30, so the arrows are skipped, and keeps the largest red
    // value as a brightness measure.
    auto brightest = [](const juce::Image& image)
    {
        int most = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 30; x < image.getWidth() - 30; ++x)
                most = juce::jmax(most, static_cast<int>(image.getPixelAt(x, y).getRed()));
        return most;
    };

    const int matching = brightest(render(pill));
    pill.matchesPreset = false;
    const int changed = brightest(render(pill));

    EXPECT_GT(matching, 200);
    // Dimmed means at least 30 levels darker than the matching name.
    EXPECT_LT(changed, matching - 30);
}

TEST(HintPillTest, StartsInvisibleAndLetsClicksThrough)
{
    HintPill hint;
    EXPECT_EQ(hint.getAlpha(), 0.0f);

    bool selfClicks = true;
    bool childClicks = true;
    hint.getInterceptsMouseClicks(selfClicks, childClicks);
    EXPECT_FALSE(selfClicks);
    EXPECT_FALSE(childClicks);
}

TEST(HintPillTest, EmptyTextPaintsNothingAtAnyAlpha)
{
    HintPill hint;
    hint.setSize(220, 24);
    // The same plain ink fill that render paints beneath the component, so an untouched pill
    // compares equal.
    juce::Image background(juce::Image::ARGB, 220, 24, true);
    juce::Graphics(background).fillAll(Palette::ink);

    for (float alpha : {0.0f, 0.4f, 1.0f})
    {
        SCOPED_TRACE("alpha " + juce::String(alpha));
        hint.setAlpha(alpha);
        hint.text = {};
        // With empty text nothing may show, whether the hint's alpha applies (true) or is ignored
        // (false).
        EXPECT_EQ(countDifferences(render(hint, true), background), 0);
        EXPECT_EQ(countDifferences(render(hint, false), background), 0);

        hint.text = "drag to draw";
        // Alpha ignored, so the text must show even at alpha 0; this proves the empty case hides
        // nothing real.
        EXPECT_GT(countDifferences(render(hint, false), background), 0);
    }
}

namespace
{
// The on and bolt pills share their frame; both are checked the same way.
template <typename Pill> class TogglePillTest : public ::testing::Test
{
protected:
    void SetUp() override { pill.setSize(44, 21); }

    // Sets toggle and button state directly, without notifications or mouse events, then renders.
    juce::Image renderWith(bool on, bool hovered)
    {
        pill.setToggleState(on, juce::dontSendNotification);
        pill.setState(hovered ? juce::Button::buttonOver : juce::Button::buttonNormal);
        return render(pill);
    }

    Pill pill;
};

using TogglePills = ::testing::Types<OnPill, BoltPill>;
TYPED_TEST_SUITE(TogglePillTest, TogglePills);
} // namespace

TYPED_TEST(TogglePillTest, HoverBrightensOnlyTheOutlineOfAnOffPill)
{
    const auto plain = this->renderWith(false, false);
    const auto hovered = this->renderWith(false, true);

    // Everything deeper than the outline's band is the same with and without the mouse over it.
    const auto toggleArea = juce::Rectangle<float>(1.0f, 1.0f, 42.0f, 19.0f);
    // The outline's band is the toggle area (inset 1) shrunk by 2 more, leaving a 38 x 15 pill
    // whose corner radius is half its height.
    const auto inner = toggleArea.reduced(2.0f);
    juce::Path innerShape;
    innerShape.addRoundedRectangle(inner, inner.getHeight() / 2.0f);

    int outlineChanges = 0;
    for (int y = 0; y < plain.getHeight(); ++y)
        for (int x = 0; x < plain.getWidth(); ++x)
            if (plain.getPixelAt(x, y) != hovered.getPixelAt(x, y))
            {
                // Tested at the pixel's centre, hence the 0.5 offsets.
                EXPECT_FALSE(innerShape.contains(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))
                    << "changed inside at " << x << ", " << y;
                EXPECT_GT(hovered.getPixelAt(x, y).getBrightness(), plain.getPixelAt(x, y).getBrightness());
                ++outlineChanges;
            }

    // More than 40 changed pixels, so hover visibly does something.
    EXPECT_GT(outlineChanges, 40);
}

TYPED_TEST(TogglePillTest, HoverChangesNothingOnAnOnPill)
{
    EXPECT_EQ(countDifferences(this->renderWith(true, false), this->renderWith(true, true)), 0);
    // The on and off pictures must differ, so the zero above is not just an unchanged rendering.
    EXPECT_GT(countDifferences(this->renderWith(true, false), this->renderWith(false, false)), 0);
}

TEST(BoltPillTest, IconScalesWithThePillHeight)
{
    struct Case
    {
        int height;
        int iconWidth; // 0: no icon
        int iconHeight;
    };
    // The icon's natural size is 7 x 12 at height 21; at 33 it is 14 x 24. At 9 and 3 it must
    // vanish.
    const Case cases[] = {
        {21, 7, 12},  // natural size
        {33, 14, 24}, // twice as large
        {9, 0, 0},    // scale 0
        {3, 0, 0},    // smaller still: no upside-down icon either
    };

    for (bool on : {true, false})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE("height " + juce::String(c.height) + (on ? ", on" : ", off"));
            BoltPill pill;
            pill.setSize(60, c.height);
            pill.setToggleState(on, juce::dontSendNotification);
            const auto image = render(pill);
            const auto iconColour = on ? pill.colour : Palette::greyViolet;

            // Inside the outline, whatever differs from the plain fill is the icon.
            const auto fill = image.getPixelAt(c.height / 2, c.height / 2);
            const auto icon = boundsOfPixels(image, {16, 3, 28, c.height - 6},
                                             [&](juce::Colour p) { return colourDistance(p, fill) > 3; });

            if (c.iconWidth == 0)
            {
                EXPECT_TRUE(icon.isEmpty()) << icon.toString();
                // An off pill with no icon may not show its grey-violet icon colour anywhere, even
                // faintly.
                if (!on)
                {
                    EXPECT_EQ(countPixels(image, image.getBounds(),
                                          [&](juce::Colour p) { return isClose(p, iconColour, 40); }),
                              0);
                }
                continue;
            }

            // Its edges fall on half pixels, which adds a partly covered pixel at each side.
            EXPECT_NEAR(icon.getWidth(), c.iconWidth + 1, 1);
            EXPECT_NEAR(icon.getHeight(), c.iconHeight + 1, 1);
            EXPECT_NEAR(icon.toFloat().getCentreX(), 30.0f, 1.0f);
            EXPECT_NEAR(icon.toFloat().getCentreY(), c.height / 2.0f, 1.0f);
            // The centre pixel is fully covered, so it must equal the icon colour exactly.
            EXPECT_EQ(image.getPixelAt(30, c.height / 2), iconColour);
        }
    }
}

TEST(BypassPillTest, DarkTextOnYellowWhenEngagedGreyOnSurfaceWhenNot)
{
    BypassPill pill;
    pill.setSize(80, 22);
    const juce::Rectangle<int> textArea{18, 5, 44, 12};
    // A point on the fill, left of the text area.
    const juce::Point<int> fillPoint{12, 11};

    pill.setToggleState(true, juce::dontSendNotification);
    const auto engaged = render(pill);
    // The engaged fill is expected to be 90% of the way from ink to yellow.
    const auto yellow = Palette::ink.interpolatedWith(Palette::yellow, 0.9f);
    EXPECT_TRUE(isClose(engaged.getPixelAt(fillPoint.x, fillPoint.y), yellow, 3));
    // Dark text: more than 15 pixels with brightness below 0.35 inside the text area.
    EXPECT_GT(countPixels(engaged, textArea, [](juce::Colour c) { return c.getBrightness() < 0.35f; }), 15);

    pill.setToggleState(false, juce::dontSendNotification);
    const auto idle = render(pill);
    EXPECT_TRUE(isClose(idle.getPixelAt(fillPoint.x, fillPoint.y), Palette::surface, 3));
    EXPECT_GT(countPixels(idle, textArea, [](juce::Colour c) { return isClose(c, Palette::greyViolet, 25); }),
              15);
    // Idle, no pixel comes within 40 of the engaged yellow.
    EXPECT_EQ(countPixels(idle, idle.getBounds(), [&](juce::Colour c) { return isClose(c, yellow, 40); }), 0);
}
