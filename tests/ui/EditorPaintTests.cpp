/*
 * Pixel tests of the editor's drawing: the editor, or only its own paint(), is rendered into
 * images, and pixels are compared with colours worked out from the palette and the background
 * gradient. backgroundAt recomputes the gradient at a row, and expectedDots replays the seeded
 * generator to predict the 70 decorative dots. The tests check that the dots are deterministic,
 * that regions and text land at design coordinates, and that a scaled window shows the same
 * picture. They also check that the panel surface looks alike whichever component draws it, and
 * that cached control images match fresh drawing.
 */
#include "EditorTestFixture.h"

#include "support/ProcessorHarness.h"
#include "ui/components/Palette.h"

namespace
{
using Access = JittleEditorTestAccess;

// The gradient's colours at the top and bottom of the 708-pixel-tall window at scale one.
const juce::Colour gradientTop{0xff1a1722};
const juce::Colour gradientBottom{0xff100e16};

// The window's background at a row, before anything is drawn on it.
juce::Colour backgroundAt(int y)
{
    // Sampled at the pixel's centre, row 0 maps to 0.5/708 and row 707 to 707.5/708, so the
    // proportion never reaches exactly 0 or 1.
    return gradientTop.interpolatedWith(gradientBottom, (static_cast<float>(y) + 0.5f) / 708.0f);
}

struct Dot
{
    juce::Rectangle<float> area;
    juce::Colour colour;
};

// The seventy dots as the window's design puts them: one generator seeded with 1234, five draws each.
std::vector<Dot> expectedDots()
{
    const juce::Colour colours[] = {Palette::lime, Palette::pink, Palette::violet, Palette::cyan};
    juce::Random random(1234);
    std::vector<Dot> dots;
    // The five draws per dot must keep this order (x, y, size, colour, alpha), because any change
    // shifts every later value from the seeded generator. Sizes run from 1.5 to 4.0 px and alphas
    // from 0.04 to 0.11.
    for (int i = 0; i < 70; ++i)
    {
        const float x = random.nextFloat() * 558.0f;
        const float y = random.nextFloat() * 708.0f;
        const float d = random.nextFloat() * 2.5f + 1.5f;
        const int kind = random.nextInt(4);
        const float alpha = random.nextFloat() * 0.07f + 0.04f;
        dots.push_back({{x, y, d, d}, colours[kind].withAlpha(alpha)});
    }
    return dots;
}

class EditorPaintTest : public EditorTest
{
protected:
    // Only the editor's own painting: background, dots, title and bottom strip, no children.
    juce::Image paintBackground(JittleAudioProcessorEditor& e)
    {
        // The image starts cleared, so pixels that paint does not touch stay transparent.
        juce::Image image(juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
        juce::Graphics g(image);
        e.paint(g);
        return image;
    }

    // Exact ARGB mismatches are counted over a's size, so b must be at least as large as a.
    static int differingPixels(const juce::Image& a, const juce::Image& b)
    {
        int count = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                count += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
        return count;
    }
};

TEST_F(EditorPaintTest, BackgroundDotsAreTheSameOnEveryPaintAndInEveryEditor)
{
    const auto first = paintBackground(*editor);
    // The same editor painted twice and a new editor both give identical pixels, so the dots are
    // not drawn afresh at random.
    EXPECT_EQ(differingPixels(first, paintBackground(*editor)), 0);
    reopenEditor();
    EXPECT_EQ(differingPixels(first, paintBackground(*editor)), 0);

    // Where the dots are, and nowhere else, the plain gradient shows something on it.
    const juce::Rectangle<int> textAndStrip[] = {
        {24, 10, 240, 28}, {24, 38, 240, 12}, {238, 20, 296, 14}, {14, 606, 530, 88}};
    const auto dots = expectedDots();
    juce::RectangleList<int> marked;
    for (const auto& area : textAndStrip)
        marked.add(area.expanded(3)); // glyphs such as the J may reach a little outside their box
    for (const auto& dot : dots)
        marked.add(dot.area.getSmallestIntegerContainer().expanded(1));

    int checkedDots = 0;
    for (const auto& dot : dots)
    {
        const auto centre = dot.area.getCentre().toInt();
        bool nearText = false;
        for (const auto& area : textAndStrip)
            nearText = nearText || area.expanded(3).contains(centre);
        // A dot whose centre lies near the title, subtitle, maker's name or bottom strip is
        // skipped, since other drawing covers it.
        if (nearText)
            continue;
        ++checkedDots;
        // The dot blends its colour at its alpha over the gradient. Its centre must differ from
        // the bare background and be no farther from that blend than the background is.
        const auto expected = backgroundAt(centre.y).overlaidWith(dot.colour);
        const auto actual = first.getPixelAt(centre.x, centre.y);
        EXPECT_GT(testing_support::colourDistance(actual, backgroundAt(centre.y)), 0)
            << "dot at " << centre.toString();
        // Partly covered pixels lie between the background and the dot's full colour.
        EXPECT_LE(testing_support::colourDistance(actual, expected),
                  testing_support::colourDistance(backgroundAt(centre.y), expected))
            << "dot at " << centre.toString();
    }
    // With a fixed seed, the number of dots in open background is the same on every run.
    EXPECT_GT(checkedDots, 55);

    int unmarkedDifferences = 0;
    // The bounds are the window at scale one. Every pixel outside the marked areas must be within
    // 2 of the gradient, so paint draws nothing else there.
    for (int y = 0; y < 708; ++y)
        for (int x = 0; x < 558; ++x)
            if (!marked.containsPoint(juce::Point<int>(x, y)))
                unmarkedDifferences +=
                    testing_support::isNear(first.getPixelAt(x, y), backgroundAt(y), 2) ? 0 : 1;
    EXPECT_EQ(unmarkedDifferences, 0);
}

TEST_F(EditorPaintTest, ModeIsUnderlinedWithoutOutlineAndRateHasAFaintPinkOutline)
{
    const auto image = paintEditor();
    // RATE: panel (14, 58) + grid cell (8, 186) + (-5, 24): the box spans (17, 268) .. (91, 290).
    const auto rateOutline = Palette::surface.overlaidWith(Palette::pink.withAlpha(0.45f));
    // Three points along row 268, RATE's top edge, must show the faint outline blended over the
    // surface.
    for (const int x : {40, 54, 70})
        EXPECT_TRUE(testing_support::isNear(image.getPixelAt(x, 268), rateOutline, 3))
            << "RATE's top edge at x " << x << ": " << image.getPixelAt(x, 268).toString();

    // MODE: cell (136, 444): the box spans (145, 526) .. (219, 548); a solid pink underline, no frame.
    for (const int x : {150, 170, 190})
    {
        // Rows 546 and 547, the two rows just above the box's bottom at 548, carry the underline.
        EXPECT_TRUE(testing_support::isNear(image.getPixelAt(x, 546), Palette::pink, 3))
            << "underline at x " << x;
        EXPECT_TRUE(testing_support::isNear(image.getPixelAt(x, 547), Palette::pink, 3))
            << "underline at x " << x;
        const auto top = image.getPixelAt(x, 526);
        // A red excess under 20 on the box's top row counts as no pink frame there.
        EXPECT_LT(top.getRed() - top.getGreen(), 20)
            << "no pink frame on top at x " << x << ": " << top.toString();
    }
}

TEST_F(EditorPaintTest, PictureAtScaleOneShowsEachRegionWhereItBelongs)
{
    // The probe points are design coordinates, valid only at a width of 558.
    ASSERT_EQ(editor->getWidth(), 558);
    const auto image = paintEditor();
    // The panel lays the surface colour at alpha 0.72 over the gradient, so its expected colour
    // changes with the row like the background's.
    const auto panelSurface = [](int y)
    { return backgroundAt(y).overlaidWith(Palette::surface.withAlpha(0.72f)); };

    struct Row
    {
        const char* what;
        juce::Point<int> at;
        juce::Colour expected;
    };
    const Row rows[] = {
        {"background above the panel", {300, 50}, backgroundAt(50)},
        {"background between panel and strip", {300, 600}, backgroundAt(600)},
        {"background at the left edge", {6, 400}, backgroundAt(400)},
        {"panel surface", {114, 178}, panelSurface(178)},
        {"panel border", {14, 300}, panelSurface(300).overlaidWith(Palette::cyan.withAlpha(0.45f))},
        {"bottom strip", {30, 650}, backgroundAt(650).overlaidWith(Palette::surface.withAlpha(0.72f))},
        {"bottom strip outline",
         {300, 606},
         backgroundAt(606)
             .overlaidWith(Palette::surface.withAlpha(0.72f))
             .overlaidWith(Palette::line.withAlpha(0.8f))},
        {"preset pill", {200, 20}, Palette::surface},
        {"bypass pill", {470, 641}, Palette::surface},
    };
    for (const auto& row : rows)
        EXPECT_TRUE(testing_support::isNear(image.getPixelAt(row.at.x, row.at.y), row.expected, 2))
            << row.what << " at " << row.at.toString() << ": "
            << image.getPixelAt(row.at.x, row.at.y).toString() << " instead of " << row.expected.toString();

    // Pixels brighter than 200 pick out the title's glyphs, and boundsOfPixels gives the box they
    // fill inside the search area.
    const auto brightText = [](juce::Colour c) { return testing_support::brightness(c) > 200; };
    const auto title = testing_support::boundsOfPixels(image, {24, 10, 240, 28}, brightText);
    EXPECT_GE(title.getX(), 24);
    // A left edge between 24 and 28 means the title is left-aligned in its box.
    EXPECT_LE(title.getX(), 28) << "the title starts at the left of its box";
    EXPECT_GT(title.getWidth(), 60);

    const auto greyText = [](juce::Colour c) { return testing_support::isNear(c, Palette::greyViolet, 40); };
    EXPECT_GT(testing_support::countPixels(image, {24, 38, 120, 12}, greyText), 20) << "subtitle";
    const auto maker = testing_support::boundsOfPixels(image, {390, 20, 144, 14}, greyText);
    // The maker's box ends at 390 + 144 = 534, so a right edge from 528 to 534 means the text is
    // right-aligned.
    EXPECT_GE(maker.getRight(), 528) << "the maker's name ends at the right of its box";
    EXPECT_LE(maker.getRight(), 534);

    const auto cyanish = [](juce::Colour c) { return testing_support::isNear(c, Palette::cyan, 40); };
    EXPECT_GT(testing_support::countPixels(image, {176, 18, 16, 20}, cyanish), 5)
        << "the preset pill's left arrow";
    EXPECT_GT(testing_support::countPixels(image, {32, 68, 60, 22}, cyanish), 30) << "the panel's title";

    const auto offWhite = [](juce::Colour c) { return testing_support::isNear(c, Palette::offWhite, 40); };
    EXPECT_GT(testing_support::countPixels(image, {170, 626, 48, 48}, offWhite), 30)
        << "the MIX knob at 100 %";
    EXPECT_GT(testing_support::countPixels(image, {240, 250, 60, 40}, offWhite), 0)
        << "a name label of the grid";
    const auto pinkish = [](juce::Colour c) { return testing_support::isNear(c, Palette::pink, 40); };
    // The pink count is taken over a strip four rows high and 250 px wide across the sketch pad's
    // edge.
    EXPECT_GT(testing_support::countPixels(image, {280, 321, 250, 4}, pinkish), 100)
        << "the sketch pad's frame";
}

TEST_F(EditorPaintTest, ScaledWindowIsTheSamePictureScaled)
{
    const auto full = paintEditor();
    // 725/558 ≈ 1.2993, and 708 × 1.2993 ≈ 919.9, so the new size keeps the design ratio.
    editor->setSize(725, 920);
    const auto large = paintEditor();
    // Sample the design at points away from edges: the scaled picture shows the same colours there.
    struct Probe
    {
        int x, y;
    };
    const Probe probes[] = {{200, 20}, {114, 178}, {30, 650}, {470, 641}, {160, 547}};
    const float scale = 725.0f / 558.0f;
    for (const auto& p : probes)
    {
        // Pixel centres are mapped through the scale. For (200, 20): 200.5 × 1.2993 − 0.5 ≈ 260.0,
        // giving 260, and 20.5 × 1.2993 − 0.5 ≈ 26.1, giving 26.
        const auto scaled = large.getPixelAt(juce::roundToInt((p.x + 0.5f) * scale - 0.5f),
                                             juce::roundToInt((p.y + 0.5f) * scale - 0.5f));
        // The tolerance is 6 here, not 2, since the scaled picture is drawn at other coordinates.
        EXPECT_TRUE(testing_support::isNear(scaled, full.getPixelAt(p.x, p.y), 6))
            << p.x << "," << p.y << ": " << scaled.toString() << " vs "
            << full.getPixelAt(p.x, p.y).toString();
    }
}
} // namespace

namespace
{
TEST_F(EditorPaintTest, PanelSurfaceLooksTheSameWhetherTheBackgroundOrThePanelDrawsIt)
{
    // The window's background carries the panel's surface while the panel is at full alpha; the
    // picture must not change for it, with or without a bolt, at both ends of the scale range.
    for (const float scale : {1.0f, 1.3f})
    {
        for (const bool bolt : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "scale " << scale << (bolt ? " with a bolt" : ""));
            processor->uiScale.store(scale);
            reopenEditor();
            editor->tick();
            auto& panel = Access::panel(*editor);
            auto state = panel.getState();
            if (bolt)
            {
                state.boltIntensity = 1.0f;
                state.boltKind = 2;
                state.boltTarget = Access::mascot(*editor).getBounds().toFloat();
                panel.setState(state);
            }
            // Surface drawing must start off, so that the first picture is the one where the
            // background carries the surface.
            ASSERT_FALSE(state.drawsSurface) << "a panel at full alpha leaves its surface to the background";

            editor->seedAnimation(5); // the mascot's jitter, the same for both pictures
            const auto fromBackground = paintEditor();
            // The second picture differs only in who draws the surface, and a difference of 1
            // allows for rounding between the two blends.
            state.drawsSurface = true;
            panel.setState(state);
            editor->seedAnimation(5);
            const auto fromPanel = paintEditor();
            EXPECT_LE(testing_support::largestDifference(fromBackground, fromPanel), 1);
        }
    }
}

TEST_F(EditorPaintTest, ControlsCopiedFromTheirLastPictureLookAsIfDrawnAfresh)
{
    // Drawn into the cache, a shape lands on the same sub-pixel position as drawn directly, but its
    // points are rounded from other coordinates: a few hundred edge pixels of the smallest shapes (a
    // knob's round arc cap, a pill's edge) come out a few levels apart. A cache copied half a pixel
    // off, or resampled, changes thousands of edge pixels by up to half their contrast.
    for (const float scale : {1.0f, 1.3f, 0.6f})
    {
        SCOPED_TRACE(scale);
        processor->uiScale.store(scale);
        reopenEditor();
        // Each effect is set to 0.6, so the knobs draw arcs away from their defaults, and the
        // forced bolt below is drawn over the controls.
        for (const char* id : ParameterTable::effectIds)
            testing_support::setParameter(*processor, id, 0.6f);
        testing_support::setParameter(*processor, "st_sketch", 0.6f);
        testing_support::setParameter(*processor, "st_seed", 5000.0f);
        testing_support::setParameter(*processor, "st_rate", 1.0f); // FREE dimmed
        editor->tick();
        auto& panel = Access::panel(*editor);
        auto state = panel.getState();
        state.boltIntensity = 1.0f;
        state.boltKind = 2;
        state.boltTarget = Access::mascot(*editor).getBounds().toFloat();
        panel.setState(state);

        editor->seedAnimation(5);
        // This first paint fills the children's image caches.
        paintEditor();
        editor->seedAnimation(5);
        const auto copied = paintEditor(); // the second paint copies the controls

        for (auto* child : panel.getChildren())
            child->setCachedComponentImage(nullptr);
        editor->seedAnimation(5);
        const auto drawn = paintEditor();
        int differing = 0;
        for (int y = 0; y < drawn.getHeight(); ++y)
            for (int x = 0; x < drawn.getWidth(); ++x)
                differing +=
                    testing_support::colourDistance(copied.getPixelAt(x, y), drawn.getPixelAt(x, y)) > 2 ? 1
                                                                                                         : 0;
        // A pixel may be up to 32 off, but fewer than 1000 pixels may be more than 2 off; this is
        // the rounding the opening comment allows.
        EXPECT_LE(testing_support::largestDifference(copied, drawn), 32);
        EXPECT_LT(differing, 1000) << "of " << drawn.getWidth() * drawn.getHeight() << " pixels";
    }
}

TEST_F(EditorPaintTest, ADimmedPanelDrawsItsOwnSurface)
{
    // Bypass dims the panel, and the panel then draws its own surface. Turning bypass off hands
    // the surface back to the background, with each change applied on the next tick.
    testing_support::setParameter(*processor, "bypass", 1.0f);
    editor->tick();
    EXPECT_TRUE(Access::panel(*editor).getState().drawsSurface);
    testing_support::setParameter(*processor, "bypass", 0.0f);
    editor->tick();
    EXPECT_FALSE(Access::panel(*editor).getState().drawsSurface);
}
} // namespace
