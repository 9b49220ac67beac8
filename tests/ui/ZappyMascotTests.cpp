/*
 * Paints a ZappyMascot at a 144-pixel side and checks the picture by colour classes: channel
 * thresholds sort pixels into figure, eye white, mouth, iris and pupil, and every expected
 * position is a fraction of the side measured from the rest centre. The fixture's paint pushes the
 * test's State into the mascot and then reseeds its public generator, so two paints with equal
 * seeds differ only by the state, and paints with different seeds show what the random draws move.
 * Later tests count the draws a paint makes, check that hit-testing falls through the mascot and
 * its children to the parent, and use a repaint recorder to check that a still figure asks for a
 * repaint once per change while a moving one asks on every setState.
 */
#include <gtest/gtest.h>

#include "support/Pictures.h"
#include "support/RepaintRecorder.h"
#include "ui/components/Palette.h"
#include "ui/components/ZappyMascot.h"

using namespace testing_support;

namespace
{
// The editor's mascot area; every fraction below is of this side.
constexpr float side = 144.0f;
constexpr float centreX = 72.0f;
// At 0.56 S the rest centre sits 80.64 px down, below the middle of the square.
constexpr float centreY = 0.56f * side;
// 0.1 S (14.4 px) above the centre gives 66.24, which eyeRadius rounds to row 66; the eyes sit
// 16.56 px either side of x 72, at 55.44 and 88.56.
constexpr float eyeRow = centreY - 0.1f * side;
constexpr float leftEyeX = centreX - 0.115f * side;
constexpr float rightEyeX = centreX + 0.115f * side;

// Body, its outline, shading and the eyes' whites are the only strongly blue things; the aura
// and the background stay dark.
bool isFigure(juce::Colour c)
{
    return c.getBlue() > 150;
}

// All three channels must pass, so a pixel that is only strongly blue, as isFigure accepts, does
// not count.
bool isEyeWhite(juce::Colour c)
{
    return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200;
}

// Strong red and blue with low green, a mix none of the other classes accept.
bool isMouth(juce::Colour c)
{
    return c.getRed() > 200 && c.getGreen() < 120 && c.getBlue() > 100;
}

// The blue cap of 220 keeps out pixels that pass on red and green but are bluer than the iris.
bool isIris(juce::Colour c)
{
    return c.getRed() < 80 && c.getGreen() > 150 && c.getBlue() > 140 && c.getBlue() < 220;
}

// Near black in every channel, with blue given slightly more room.
bool isPupil(juce::Colour c)
{
    return c.getRed() < 30 && c.getGreen() < 30 && c.getBlue() < 40;
}

class ZappyMascotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The size matches `side`, so every fraction in this file maps straight to pixels.
        mascot.setSize(144, 144);
        mascot.random.setSeed(42);
    }

    // The figure with `state`, its jitter drawn from `seed`.
    juce::Image paint(juce::int64 seed = 42)
    {
        mascot.setState(state);
        // Seeding after setState means the draws made by render start from `seed`, whatever
        // setState does with the generator.
        mascot.random.setSeed(seed);
        return render(mascot);
    }

    // Half the width of an eye's white along the eye row, found within the eye's own stretch of
    // the row (the iris covers its middle).
    static float eyeRadius(const juce::Image& image, float eyeX)
    {
        // The window spans ±0.105 S (15.12 px) around the eye: for the left eye, 40.32 to 70.56
        // rounds to columns 40 to 71.
        const int row = juce::roundToInt(eyeRow);
        const int from = juce::roundToInt(eyeX - 0.105f * side);
        const int to = juce::roundToInt(eyeX + 0.105f * side);
        // Both stay -1 until a white pixel is found, so a row with no eye white yields a radius of
        // 0.
        int first = -1;
        int last = -1;

        for (int x = from; x <= to; ++x)
            if (isEyeWhite(image.getPixelAt(x, row)))
            {
                if (first < 0)
                    first = x;
                last = x;
            }

        // The span runs from the first to the last white pixel, across the iris between them:
        // whites at 47 and 64 give (64 - 47 + 1) / 2 = 9.
        return first < 0 ? 0.0f : static_cast<float>(last - first + 1) / 2.0f;
    }

    static juce::Rectangle<int> eyeBox(float eyeX)
    {
        // A 0.2 S (28.8 px) square centred on the eye; for the left eye it starts at 41.04, 51.84
        // before rounding.
        return juce::Rectangle<float>(eyeX - 0.1f * side, eyeRow - 0.1f * side, 0.2f * side, 0.2f * side)
            .toNearestInt();
    }

    ZappyMascot mascot;
    ZappyMascot::State state;
};
} // namespace

TEST_F(ZappyMascotTest, RestFigureStandsStillAtTheRestCentre)
{
    const auto rest = paint(1);
    // Different seeds with no zeroes changed: any pixel that differs would come from a random
    // draw.
    EXPECT_EQ(countDifferences(rest, paint(2)), 0) << "nothing may shake with every input at 0";
    // Row 81 is the rest centre's 80.64 rounded; the pixel must be exactly the body's colour.
    EXPECT_EQ(rest.getPixelAt(72, 81), juce::Colour(0xff56cdf0));

    // The lumpy outline: 0.2544 S to the left, 0.2856 S to the right, 0.2827 S up and, 12 % fuller
    // below, 0.3269 S down, each plus half the outline's width.
    const int row = juce::roundToInt(centreY);
    // One full-width row and one full-height column through the centre give the outline's
    // horizontal and vertical extent.
    const auto across = boundsOfPixels(rest, {0, row, 144, 1}, isFigure);
    const auto down = boundsOfPixels(rest, {72, 0, 1, 144}, isFigure);
    // Half the 0.006 S outline is 0.864 px, so the left edge is expected near 72 - 36.63 - 0.86 ≈
    // 34.5 and the bottom near 80.64 + 47.07 + 0.86 ≈ 128.6.
    const float halfLine = 0.006f * side;

    // 1.5 px allows for antialiased edges and the rounding of each bound.
    EXPECT_NEAR(across.getX(), centreX - 0.2544f * side - halfLine, 1.5f);
    EXPECT_NEAR(across.getRight(), centreX + 0.2856f * side + halfLine, 1.5f);
    EXPECT_NEAR(down.getY(), centreY - 0.2827f * side - halfLine, 1.5f);
    EXPECT_NEAR(down.getBottom(), centreY + 0.3269f * side + halfLine, 1.5f);
}

TEST_F(ZappyMascotTest, RestHairAndSparklesShineAtNearlyFullGold)
{
    auto reddest = [](const juce::Image& image, juce::Rectangle<int> region)
    {
        // Only pixels with blue under 120 take part, so the strongly blue figure and the eye
        // whites never count as the reddest.
        int most = 0;
        for (int y = region.getY(); y < region.getBottom(); ++y)
            for (int x = region.getX(); x < region.getRight(); ++x)
                if (image.getPixelAt(x, y).getBlue() < 120)
                    most = juce::jmax(most, static_cast<int>(image.getPixelAt(x, y).getRed()));
        return most;
    };

    // Above the head: the hair's tips and the sparkles, over almost bare background.
    const juce::Rectangle<int> aboveHead{20, 5, 104, 27}; // clear of the gold dot
    const int rest = reddest(paint(), aboveHead);
    state.stopRepeatAmount = 1.0f; // lifts the alpha to 1
    const int full = reddest(paint(), aboveHead);

    // At full alpha the reddest pixel above the head must match the gold's red exactly.
    EXPECT_EQ(full, Palette::gold.getRed());
    EXPECT_GE(rest, 238); // 0.95 gold over the dark background
    EXPECT_LE(rest, 250);
}

TEST_F(ZappyMascotTest, RestMouthIsAZigzag)
{
    // The search region covers columns 40 to 103 and rows 80 to 109, below the centre where the
    // mouth lies.
    const auto mouth = boundsOfPixels(paint(), {40, 80, 64, 30}, isMouth);

    // 0.26 S wide and 2 x 0.022 S deep, plus the stroke's width of 0.016 S.
    EXPECT_NEAR(mouth.getWidth(), (0.26f + 0.016f) * side, 1.5f);
    // 0.06 S is 8.64 px deep; the width expected above is 0.276 S, about 39.7 px.
    EXPECT_NEAR(mouth.getHeight(), (0.044f + 0.016f) * side, 1.5f);
    // 80.64 + 12.96 puts the mouth's middle near row 93.6.
    EXPECT_NEAR(mouth.toFloat().getCentreY(), centreY + 0.09f * side, 1.0f);
}

TEST_F(ZappyMascotTest, GlitchSwapsTheEyeSizes)
{
    struct Case
    {
        float glitchFlash;
        float left;
        float right;
    };
    // At 0.5 the sizes stay (left 0.095 S ≈ 13.7 px, right 0.062 S ≈ 8.9 px); at 0.6 they swap, so
    // the swap needs glitchFlash above 0.5.
    const Case cases[] = {
        {0.0f, 0.095f, 0.062f},
        {0.5f, 0.095f, 0.062f},
        {0.6f, 0.062f, 0.095f},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE("glitchFlash " + juce::String(c.glitchFlash));
        state.glitchFlash = c.glitchFlash;
        const auto image = paint();
        EXPECT_NEAR(eyeRadius(image, leftEyeX), c.left * side, 1.0f);
        EXPECT_NEAR(eyeRadius(image, rightEyeX), c.right * side, 1.0f);
    }
}

TEST_F(ZappyMascotTest, GlitchStopsEyeZaps)
{
    state.animTime = juce::MathConstants<double>::pi / 96.0; // the left eye's flicker at its flattest
    const auto calm = paint();
    state.leftEyeZap = 1.0f;
    state.rightEyeZap = 1.0f;
    // First proves the zaps change the picture, so the later equality shows the glitch cancels
    // them rather than the zaps doing nothing.
    EXPECT_GT(countDifferences(paint(), calm), 20) << "a zapped eye flattens and twitches";

    state.glitchFlash = 0.6f;
    const auto glitchedAndZapped = paint();
    state.leftEyeZap = 0.0f;
    state.rightEyeZap = 0.0f;
    // With glitchFlash at 0.6 the zapped and unzapped paints must match pixel for pixel.
    EXPECT_EQ(countDifferences(glitchedAndZapped, paint()), 0);
}

TEST_F(ZappyMascotTest, GateFlashClosesBothEyes)
{
    for (float gate : {0.5f, 0.6f})
    {
        SCOPED_TRACE("gateFlash " + juce::String(gate));
        state.gateFlash = gate;
        const auto image = paint();
        // Mirrors the mascot's threshold: 0.5 leaves the eyes open, 0.6 closes them.
        const bool closed = gate > 0.5f;

        for (float eyeX : {leftEyeX, rightEyeX})
        {
            const auto box = eyeBox(eyeX);
            if (closed)
            {
                EXPECT_EQ(countPixels(image, box, isIris), 0);
                EXPECT_EQ(countPixels(image, box, isPupil), 0);
                // A lid in the body's colour with a pale line across the eye's middle.
                EXPECT_EQ(image.getPixelAt(juce::roundToInt(eyeX), juce::roundToInt(eyeRow - 0.04f * side)),
                          juce::Colour(0xff56cdf0));
                // The lid is sampled 0.04 S (5.76 px) above the eye row, at row 60, and the pale
                // line on the row itself, each at the exact colour.
                EXPECT_EQ(image.getPixelAt(juce::roundToInt(eyeX), juce::roundToInt(eyeRow)),
                          juce::Colour(0xffd2faff));
            }
            else
            {
                // An open eye needs more than 5 iris and more than 3 pupil pixels inside its box.
                EXPECT_GT(countPixels(image, box, isIris), 5);
                EXPECT_GT(countPixels(image, box, isPupil), 3);
            }
        }
    }
}

TEST_F(ZappyMascotTest, GrainLevelShowsUpToFourSparkles)
{
    const juce::Point<float> places[] = {
        {-0.32f, -0.30f}, {0.33f, -0.28f}, {-0.10f, -0.52f}, {0.15f, -0.50f}};
    struct Case
    {
        float grainLevel;
        int sparkles;
    };
    // The sparkle count climbs with grainLevel in steps: none up to 0.03, one at 0.2 and 0.25, two
    // at 0.3, all four at 1.0.
    const Case cases[] = {{0.0f, 0}, {0.03f, 0}, {0.2f, 1}, {0.25f, 1}, {0.3f, 2}, {1.0f, 4}};

    // One reference at the fixture's grainLevel; every case is compared against it.
    const auto without = paint();

    for (const auto& c : cases)
    {
        SCOPED_TRACE("grainLevel " + juce::String(c.grainLevel));
        state.grainLevel = c.grainLevel;
        const auto image = paint();

        for (int j = 0; j < 4; ++j)
        {
            // Each place is a fraction of the side from the rest centre; all lie above it, since
            // every y is negative.
            const juce::Point<float> at{centreX + places[j].x * side, centreY + places[j].y * side};
            // A 7 × 7 box around the place, so a sparkle must change more than 2 pixels there and
            // an absent one none.
            const auto around = juce::Rectangle<float>(7.0f, 7.0f).withCentre(at).toNearestInt();
            if (j < c.sparkles)
                EXPECT_GT(countDifferences(image, without, around), 2) << "sparkle " << j;
            else
                EXPECT_EQ(countDifferences(image, without, around), 0) << "sparkle " << j;
        }
    }
}

TEST_F(ZappyMascotTest, ChaosHairGrowsOnlyAboveThreshold)
{
    const auto without = paint();
    // Where the two extra bolts stand, left and right of the hair.
    const juce::Rectangle<int> leftTuft{24, 16, 20, 28};
    // Both tufts cover rows 16 to 43 above the head, one on each side of the hair.
    const juce::Rectangle<int> rightTuft{100, 16, 20, 28};

    state.chaosLevel = 0.03f;
    // 0.03 must leave the picture untouched; 1.0 must add more than 5 differing pixels in each
    // tuft.
    EXPECT_EQ(countDifferences(paint(), without), 0);

    state.chaosLevel = 1.0f;
    const auto chaotic = paint();
    EXPECT_GT(countDifferences(chaotic, without, leftTuft, 30), 5);
    EXPECT_GT(countDifferences(chaotic, without, rightTuft, 30), 5);
}

TEST_F(ZappyMascotTest, WarpRotatesOnlyAboveThreshold)
{
    state.animTime = 1.0; // sin(1.6 t) is nearly 1: the sway is at its widest
    const auto upright = paint();

    state.warpLevel = 0.003f;
    // 0.003 leaves the figure upright; at 0.05 more than 50 pixels must differ.
    EXPECT_EQ(countDifferences(paint(), upright), 0);

    state.warpLevel = 0.05f;
    EXPECT_GT(countDifferences(paint(), upright, 8), 50);
}

TEST_F(ZappyMascotTest, NonSquareAreaDrawsInTheCentredSquare)
{
    const auto square = paint();

    for (auto size : {juce::Point<int>(200, 144), juce::Point<int>(144, 200)})
    {
        SCOPED_TRACE(size.toString());
        mascot.setSize(size.x, size.y);
        const auto image = paint();
        // The square sits centred, so a 200 × 144 area shifts it 28 px right and a 144 × 200 area
        // 28 px down; the other offset is 0.
        const juce::Point<int> offset{(size.x - 144) / 2, (size.y - 144) / 2};

        // The same figure, shifted whole pixels; small ellipses may round a few edge pixels
        // differently at other coordinates.
        int differences = 0;
        int largeDifferences = 0;
        for (int y = 0; y < 144; ++y)
            for (int x = 0; x < 144; ++x)
            {
                const int d =
                    colourDistance(image.getPixelAt(x + offset.x, y + offset.y), square.getPixelAt(x, y));
                // Differences of 1 are ignored; more than 30 small ones or any above 48 fail the
                // test.
                differences += d > 1 ? 1 : 0;
                largeDifferences += d > 48 ? 1 : 0;
            }
        EXPECT_LE(differences, 30);
        EXPECT_EQ(largeDifferences, 0);

        // Outside the square only the aura's faint rim may show.
        auto isBright = [](juce::Colour c) { return c.getBrightness() > 0.5f; };
        // Left, right, top and bottom strips beyond the square; when an offset is 0 its two strips
        // are empty.
        const juce::Rectangle<int> outside[] = {{0, 0, offset.x, size.y},
                                                {offset.x + 144, 0, offset.x, size.y},
                                                {0, 0, size.x, offset.y},
                                                {0, offset.y + 144, size.x, offset.y}};
        for (auto region : outside)
            EXPECT_EQ(countPixels(image, region, isBright), 0) << region.toString();
        // Back to the square size so the next case starts from the same figure as `square`.
        mascot.setSize(144, 144);
    }
}

TEST_F(ZappyMascotTest, JitterShakesTheBodyButNotTheAura)
{
    // stepPulse and crushLevel at full strength make the jitter visible, so the two seeds must
    // differ in more than 100 body pixels.
    state.stepPulse = 1.0f;
    state.crushLevel = 1.0f;
    const auto first = paint(1);
    const auto second = paint(2);

    EXPECT_GT(countDifferences(first, second, {30, 30, 84, 100}), 100);
    // The aura's left flank, beyond the body's reach, glows the same whatever the jitter.
    const juce::Rectangle<int> auraFlank{0, 60, 12, 35};
    juce::Image bare(juce::Image::ARGB, 144, 144, true);
    // The temporary Graphics fills the image with the background and is gone by the end of the
    // statement.
    juce::Graphics(bare).fillAll(Palette::ink);
    // The flank must be lit, more than 100 pixels off the bare background, before its equality
    // between seeds means anything.
    EXPECT_GT(countDifferences(first, bare, auraFlank), 100);
    EXPECT_EQ(countDifferences(first, second, auraFlank), 0);
}

TEST_F(ZappyMascotTest, RandomDrawsFourPerPaintPlusOnePerZappingEye)
{
    struct Case
    {
        float leftZap;
        float rightZap;
        float glitchFlash;
        float gateFlash;
        int draws;
    };
    // Four draws each paint, plus one per eye zapped above some small level: 0.01 counts as no
    // zap, a glitch of 0.6 removes both extra draws, a gate of 0.6 keeps them.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 4}, {1.0f, 0.0f, 0.0f, 0.0f, 5},   {0.0f, 0.5f, 0.0f, 0.0f, 5},
        {1.0f, 1.0f, 0.0f, 0.0f, 6}, {0.01f, 0.01f, 0.0f, 0.0f, 4}, {1.0f, 1.0f, 0.6f, 0.0f, 4},
        {1.0f, 1.0f, 0.0f, 0.6f, 6}, // closed eyes still twitch
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.leftZap) + ", " + juce::String(c.rightZap) + ", glitch " +
                     juce::String(c.glitchFlash) + ", gate " + juce::String(c.gateFlash));
        state.leftEyeZap = c.leftZap;
        state.rightEyeZap = c.rightZap;
        state.glitchFlash = c.glitchFlash;
        state.gateFlash = c.gateFlash;
        paint(7);

        // A fresh generator seeded 7 is advanced by `draws` floats; the next ints match only when
        // the mascot advanced its own generator by as many steps.
        juce::Random expected(7);
        for (int i = 0; i < c.draws; ++i)
            expected.nextFloat();
        EXPECT_EQ(mascot.random.nextInt(), expected.nextInt());
    }
}

TEST_F(ZappyMascotTest, ClicksPassThroughToThePanel)
{
    juce::Component panel;
    panel.setSize(300, 300);
    panel.setVisible(true);
    panel.addAndMakeVisible(mascot);
    mascot.setBounds(50, 50, 144, 144);
    juce::Component badge;
    mascot.addAndMakeVisible(badge);
    badge.setBounds(60, 60, 20, 20);

    // (120, 120) lies inside both the mascot and the badge, yet the panel is found: neither the
    // mascot nor its child takes the hit.
    EXPECT_EQ(panel.getComponentAt(120, 120), &panel);
    // (60, 60) is inside the mascot but outside the badge, which spans 110 to 129 in panel
    // coordinates.
    EXPECT_EQ(panel.getComponentAt(60, 60), &panel);
    // The fixture's mascot outlives this local panel, so it is detached before the panel goes out
    // of scope.
    panel.removeChildComponent(&mascot);
}

namespace
{
using Input = float ZappyMascot::State::*;

// How many of `calls` settings of `state` ask for a repaint.
int repaintRequests(ZappyMascot& mascot, const ZappyMascot::State& state, int calls)
{
    // Each call adds at most one request, counted when the recorded repaint area is not empty.
    int requests = 0;
    for (int i = 0; i < calls; ++i)
        requests +=
            testing_support::recordRepaints(mascot, [&] { mascot.setState(state); }).isEmpty() ? 0 : 1;
    return requests;
}
} // namespace

TEST_F(ZappyMascotTest, AStillFigureDrawsTheSameAtAnyTimeAndAsksForARepaintOnlyWhenItChanges)
{
    // Inputs that hold the figure in another pose without moving it.
    using State = ZappyMascot::State;
    // Each pointer names one float input of State, so the same list can set, halve and restore any
    // of them.
    const std::pair<Input, float> holding[] = {
        {&State::stopRepeatAmount, 0.6f}, {&State::activity, 0.7f},  {&State::glitchFlash, 1.0f},
        {&State::releaseBounce, 0.5f},    {&State::gateFlash, 1.0f}, {&State::combLevel, 0.5f},
        {&State::formantLevel, 0.5f},     {&State::ringLevel, 0.5f}, {&State::sketchLevel, 0.5f}};
    for (const auto& [input, value] : holding)
        state.*input = value;

    mascot.setVisible(true);
    // Three identical settings: the first shows the pose, the next two must ask for nothing.
    EXPECT_EQ(repaintRequests(mascot, state, 3), 1) << "once for the pose, then nothing";
    // Everything after relies on the figure being still, so the test stops here if it is not.
    ASSERT_TRUE(mascot.isStill());

    state.animTime = 1.0;
    EXPECT_EQ(repaintRequests(mascot, state, 1), 0) << "the clock does not move a still figure";
    const auto first = paint(1);
    state.animTime = 7.3;
    // Different times and seeds must paint the same still figure.
    EXPECT_EQ(countDifferences(first, paint(2)), 0) << "a still figure is the same at any time and draw";

    for (const auto& [input, value] : holding)
    {
        // Halving one input at a time, with the others held, must give exactly one request out of
        // three.
        state.*input = value * 0.5f;
        EXPECT_EQ(repaintRequests(mascot, state, 3), 1) << "a changed input shows once";
    }
}

TEST_F(ZappyMascotTest, AMovingFigureAsksForARepaintOnEveryTick)
{
    // Each of these animates the figure with the clock or with random draws.
    using State = ZappyMascot::State;
    const Input moving[] = {&State::wordActive, &State::crushLevel,  &State::stepPulse,
                            &State::warpLevel,  &State::chaosLevel,  &State::grainLevel,
                            &State::leftEyeZap, &State::rightEyeZap, &State::scratchLiquidAmount};
    for (const auto input : moving)
    {
        // A fresh figure per input, so no state or stillness carries over from the previous one.
        ZappyMascot figure;
        figure.setSize(144, 144);
        figure.setVisible(true);
        State moved;
        // Only this one input differs from a default State.
        moved.*input = 0.8f;
        // Every one of three identical settings must ask for a repaint.
        EXPECT_EQ(repaintRequests(figure, moved, 3), 3);
        EXPECT_FALSE(figure.isStill());

        // And it does move: two paints at other times or draws differ.
        figure.random.setSeed(1);
        moved.animTime = 1.0;
        figure.setState(moved);
        const auto one = render(figure);
        figure.random.setSeed(2);
        moved.animTime = 1.37;
        figure.setState(moved);
        // Different seeds and times must change at least one pixel, so the input truly animates.
        EXPECT_GT(countDifferences(one, render(figure)), 0);
    }
}
