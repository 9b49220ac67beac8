#include <gtest/gtest.h>

#include "support/Pictures.h"
#include "support/RepaintRecorder.h"
#include "ui/components/Palette.h"
#include "ui/components/SectionPanel.h"

using namespace testing_support;

namespace
{
constexpr int panelWidth = 400;
constexpr int panelHeight = 300;

// The bolt's white core is the only thing on the panel this bright; glow, flash, branches and
// the cyan border and title all stay well below it.
bool isBoltCore(juce::Colour c)
{
    return c.getRed() > 200 && c.getGreen() > 220 && c.getBlue() > 220;
}

class SectionPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel.setSize(panelWidth, panelHeight);
        boltFree = render(panel);
    }

    void setIntensity(float intensity)
    {
        auto state = panel.getState();
        state.boltIntensity = intensity;
        panel.setState(state);
    }

    void strike(int kind, int seed, float intensity = 1.0f)
    {
        auto state = panel.getState();
        state.boltKind = kind;
        state.boltSeed = seed;
        state.boltIntensity = intensity;
        state.boltTarget = target;
        panel.setState(state);
    }

    // The most bolts crossing any one of the given rows (or columns, counted from the left or
    // right edge): bolts that touch or cross each other on one line are told apart on another.
    enum class Edge
    {
        top,
        left,
        right
    };

    static int boltsAcross(const juce::Image& image, Edge edge, std::initializer_list<int> offsets)
    {
        int most = 0;

        for (int offset : offsets)
        {
            const int runs =
                edge == Edge::top
                    ? countRuns(image, {0, offset}, {1, 0}, panelWidth, isBoltCore)
                    : countRuns(image, {edge == Edge::right ? panelWidth - 1 - offset : offset, 0}, {0, 1},
                                panelHeight, isBoltCore);
            most = juce::jmax(most, runs);
        }

        return most;
    }

    // Pixels the bolt changed in image that it left bare in reference.
    int drawnOutside(const juce::Image& image, const juce::Image& reference) const
    {
        int count = 0;
        for (int y = 0; y < panelHeight; ++y)
            for (int x = 0; x < panelWidth; ++x)
                if (image.getPixelAt(x, y) != boltFree.getPixelAt(x, y) &&
                    reference.getPixelAt(x, y) == boltFree.getPixelAt(x, y))
                    ++count;
        return count;
    }

    SectionPanel panel{"JITTLE", Palette::cyan};
    // A mascot-sized target in the middle of the panel.
    const juce::Rectangle<float> target{160.0f, 120.0f, 80.0f, 100.0f};
    juce::Image boltFree;
};
} // namespace

TEST_F(SectionPanelTest, FrameShowsSurfaceBorderAndTitle)
{
    const auto surface = boltFree.getPixelAt(panelWidth / 2, panelHeight / 2);
    EXPECT_LE(colourDistance(surface, Palette::ink.interpolatedWith(Palette::surface, 0.72f)), 2);

    // The border tints the edge towards the accent colour.
    const auto edge = boltFree.getPixelAt(0, panelHeight / 2);
    EXPECT_GT(edge.getBlue(), surface.getBlue() + 60);

    // The title is drawn in the accent colour at the top left, and nothing else is.
    auto isAccent = [](juce::Colour c) { return c.getBlue() > 150 && c.getRed() < 120; };
    EXPECT_GT(countPixels(boltFree, {18, 10, 80, 22}, isAccent), 20);
    EXPECT_EQ(countPixels(boltFree, {18, 40, panelWidth - 36, panelHeight - 60}, isAccent), 0);
}

TEST_F(SectionPanelTest, NoBoltAtThresholdIntensityOrWithoutTarget)
{
    struct Case
    {
        const char* what;
        float intensity;
        juce::Rectangle<float> boltTarget;
        bool drawsBolt;
    };
    const Case cases[] = {
        {"intensity exactly 0.02", 0.02f, target, false},
        {"intensity 0", 0.0f, target, false},
        {"zero-width target", 1.0f, target.withWidth(0.0f), false},
        {"zero-height target", 1.0f, target.withHeight(0.0f), false},
        {"intensity just above 0.02", 0.021f, target, true},
        {"full intensity", 1.0f, target, true},
    };

    for (const auto& c : cases)
    {
        for (int kind : {0, 1, 2})
        {
            SCOPED_TRACE(juce::String(c.what) + ", kind " + juce::String(kind));
            strike(kind, 5, c.intensity);
            auto state = panel.getState();
            state.boltTarget = c.boltTarget;
            panel.setState(state);
            const auto image = render(panel);

            if (c.drawsBolt)
                EXPECT_GT(countDifferences(image, boltFree), 0);
            else
                EXPECT_EQ(countDifferences(image, boltFree), 0);
        }
    }
}

TEST_F(SectionPanelTest, SameSeedKindAndTargetRepaintIdentically)
{
    for (int kind : {0, 1, 2})
    {
        SCOPED_TRACE("kind " + juce::String(kind));
        strike(kind, 11);
        const auto first = render(panel);
        const auto second = render(panel);
        EXPECT_EQ(countDifferences(first, second), 0);

        // A fading bolt keeps its shape: it dims, and draws nowhere the bright one did not.
        setIntensity(0.4f);
        const auto dimmer = render(panel);
        EXPECT_GT(countDifferences(first, dimmer), 0);
        EXPECT_EQ(drawnOutside(dimmer, first), 0);
        setIntensity(1.0f);
        EXPECT_EQ(countDifferences(first, render(panel)), 0);

        // The shape comes from the seed.
        strike(kind, 12);
        const auto otherSeed = render(panel);
        EXPECT_GT(countPixels(otherSeed, otherSeed.getBounds(), isBoltCore), 100);
        int movedCore = 0;
        for (int y = 0; y < panelHeight; ++y)
            for (int x = 0; x < panelWidth; ++x)
                if (isBoltCore(otherSeed.getPixelAt(x, y)) && !isBoltCore(first.getPixelAt(x, y)))
                    ++movedCore;
        EXPECT_GT(movedCore, 50);
    }
}

TEST_F(SectionPanelTest, BoltCountFollowsKindAndSeed)
{
    struct Case
    {
        int kind;
        int seed;
        int bolts;
    };
    // Ordinary bolts fall from above the top edge; the strong kind sends four down from the top
    // and two in from each side.
    const Case cases[] = {
        {0, 2, 2}, {0, 8, 2},  {0, 3, 3}, {0, 9, 3}, {0, -3, 1}, // remainder keeps the sign
        {1, 4, 3}, {1, 6, 3},  {1, 1, 4}, {1, 7, 4},             // two or three more from the sides
        {2, 4, 8}, {2, 7, 8},                                    // any seed
        {3, 5, 3}, {-1, 6, 2},                                   // unknown kinds draw kind 0
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE("kind " + juce::String(c.kind) + ", seed " + juce::String(c.seed));
        strike(c.kind, c.seed);
        const auto image = render(panel);

        const int fromLeft = boltsAcross(image, Edge::left, {2, 6, 10});
        const int fromRight = boltsAcross(image, Edge::right, {2, 6, 10});

        if (c.kind == 2)
        {
            EXPECT_EQ(boltsAcross(image, Edge::top, {2, 6, 10}), 4);
            EXPECT_EQ(fromLeft, 2);
            EXPECT_EQ(fromRight, 2);
        }
        else
        {
            // Ordinary bolts only go down, so each crosses every row above their end row once.
            std::vector<int> rows;
            for (int y = 2; y < target.getY(); y += 2)
                rows.push_back(y);
            int most = 0;
            for (int y : rows)
                most = juce::jmax(most, boltsAcross(image, Edge::top, {y}));
            EXPECT_EQ(most, c.bolts);
            EXPECT_EQ(fromLeft + fromRight, 0);
        }

        // Every bolt ends on the target's upper part.
        EXPECT_GT(countPixels(image, target.withHeight(target.getHeight() * 0.5f).toNearestInt(), isBoltCore),
                  0);
    }
}

TEST_F(SectionPanelTest, StrongBoltFlashesTheWholePanel)
{
    // Below the target nothing but the flash reaches the bottom corners and middle.
    const juce::Point<int> farPoints[] = {
        {30, panelHeight - 8}, {panelWidth / 2, panelHeight - 8}, {panelWidth - 30, panelHeight - 8}};
    strike(0, 4);
    const auto ordinary = render(panel);
    strike(2, 4);
    const auto strong = render(panel);

    for (auto p : farPoints)
    {
        SCOPED_TRACE(p.toString());
        EXPECT_EQ(ordinary.getPixelAt(p.x, p.y), boltFree.getPixelAt(p.x, p.y));
        EXPECT_GT(strong.getPixelAt(p.x, p.y).getRed(), boltFree.getPixelAt(p.x, p.y).getRed() + 10);
    }
}

TEST_F(SectionPanelTest, CutoutsLeaveHolesInTheBolt)
{
    // Every strong bolt ends within (10, 6) of a point 28 % down the target: holes around it
    // must show the bare panel.
    const juce::Rectangle<int> hole{185, 140, 30, 16};
    const juce::Rectangle<float> around{170.0f, 133.0f, 60.0f, 30.0f};

    struct Case
    {
        const char* what;
        juce::Array<juce::Rectangle<float>> cutouts;
    };
    const Case cases[] = {
        {"one cutout", {around}},
        {"two overlapping cutouts", {around.withWidth(40.0f), around.withTrimmedLeft(20.0f)}},
    };

    strike(2, 9);
    const auto uncut = render(panel);
    ASSERT_GT(countPixels(uncut, hole, isBoltCore), 0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        panel.setPillCutouts(c.cutouts);
        const auto cut = render(panel);

        EXPECT_EQ(countDifferences(cut, boltFree, hole), 0);

        // Away from the cutouts the bolt is untouched.
        const auto cleared = around.expanded(2.0f).toNearestInt();
        EXPECT_EQ(countDifferences(cut, uncut, cut.getBounds().withBottom(cleared.getY())), 0);
        EXPECT_EQ(countDifferences(cut, uncut, cut.getBounds().withTop(cleared.getBottom())), 0);
    }
}

TEST_F(SectionPanelTest, CutoutsOutsideThePanelChangeNothing)
{
    for (int kind : {0, 2})
    {
        SCOPED_TRACE("kind " + juce::String(kind));
        strike(kind, 9);
        panel.setPillCutouts({});
        const auto uncut = render(panel);

        using Cutout = juce::Rectangle<float>;
        panel.setPillCutouts({Cutout{-60.0f, 10.0f, 40.0f, 20.0f},
                              Cutout{panelWidth + 10.0f, 100.0f, 50.0f, 20.0f},
                              Cutout{100.0f, panelHeight + 5.0f, 40.0f, 20.0f}});
        EXPECT_EQ(countDifferences(render(panel), uncut), 0);
    }
}

TEST_F(SectionPanelTest, ANewStateRepaintsThePanelAndTheSameStateNothing)
{
    using State = SectionPanel::State;
    const std::pair<const char*, std::function<void(State&)>> changes[] = {
        {"intensity", [](State& s) { s.boltIntensity = 0.5f; }},
        {"seed", [](State& s) { s.boltSeed = 77; }},
        {"kind", [](State& s) { s.boltKind = 2; }},
        {"target",
         [](State& s) {
             s.boltTarget = {10.0f, 10.0f, 50.0f, 50.0f};
         }},
        {"surface", [](State& s) { s.drawsSurface = false; }},
    };
    panel.setVisible(true);
    for (const auto& [what, change] : changes)
    {
        SCOPED_TRACE(what);
        panel.setState({});
        auto state = panel.getState();
        change(state);
        const auto changed = testing_support::recordRepaints(panel, [&] { panel.setState(state); });
        EXPECT_TRUE(changed.containsRectangle(panel.getLocalBounds()));
        const auto again = testing_support::recordRepaints(panel, [&] { panel.setState(state); });
        EXPECT_TRUE(again.isEmpty());
    }

    const juce::Array<juce::Rectangle<float>> cutouts{juce::Rectangle<float>{20.0f, 10.0f, 40.0f, 20.0f}};
    EXPECT_FALSE(testing_support::recordRepaints(panel, [&] { panel.setPillCutouts(cutouts); }).isEmpty());
    EXPECT_TRUE(testing_support::recordRepaints(panel, [&] { panel.setPillCutouts(cutouts); }).isEmpty());
}
