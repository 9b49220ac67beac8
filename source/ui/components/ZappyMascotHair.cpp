/*
 * Draws the gold hair bolts and the sparkles above the body. Every bolt comes from hairBolt, a
 * four-point zigzag stroked with curved joints and rounded ends. paintHair draws its three bolts
 * on every call, and paintChaosHair adds two outer, flickering ones only above a chaos threshold.
 * paintSparkles draws three fixed plus signs, and paintGrainSparkles adds up to four that appear
 * one at a time as grain rises. Their motion comes from the pose's clock alone; none of them takes
 * random draws.
 */
#include "ZappyMascot.h"

#include "Palette.h"

#include <cmath>

namespace
{
// One zigzag bolt of hair rooted at (x, rootY): a kink back, a kink forward, then up to its tip,
// tipRise above the root. lean (in pixels) tilts the bolt outwards.
juce::Path hairBolt(float x, float rootY, float lean, float size, float tipRise)
{
    juce::Path bolt;
    bolt.startNewSubPath(x, rootY);
    // First kink: 0.06 S up and 0.015 S back, shifted by three percent of lean.
    bolt.lineTo(x + 0.03f * lean - 0.015f * size, rootY - 0.06f * size);
    // Second kink: 0.075 S up and 0.02 S forward, with five percent of lean.
    bolt.lineTo(x + 0.05f * lean + 0.02f * size, rootY - 0.075f * size);
    // The tip carries eight percent of lean; a lean of 0.5 S moves it 0.04 S sideways.
    bolt.lineTo(x + 0.08f * lean, rootY - tipRise);
    return bolt;
}

void drawPlus(juce::Graphics& g, juce::Point<float> centre, float halfLength, float thickness)
{
    // Each arm spans twice halfLength, crossing at the centre.
    g.drawLine(centre.x - halfLength, centre.y, centre.x + halfLength, centre.y, thickness);
    g.drawLine(centre.x, centre.y - halfLength, centre.x, centre.y + halfLength, thickness);
}

juce::PathStrokeType hairStroke(float width)
{
    // Curved joints and rounded ends, shared by every bolt.
    return juce::PathStrokeType(width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}
} // namespace

void ZappyMascot::paintHair(juce::Graphics& g, const Pose& pose) const
{
    const float s = pose.size;
    // Chaos and words add up, so either one alone above 0.02 starts the wiggle.
    const float excitement = state.chaosLevel + state.wordActive;
    // The wiggle runs at 34 rad/s, rising to 48 at full chaos, with amplitude 0.35 × excitement.
    const float wiggle = excitement > 0.02f
                             ? std::sin((14.0f * state.chaosLevel + 34.0f) * pose.time) * 0.35f * excitement
                             : 0.0f;
    // The alpha sits at 0.95 plus small pulse terms plus the wiggle, clamped to [0.2, 1]; an
    // excitement of 2 swings the wiggle by ±0.7, so the alpha dips to about 0.25 and saturates at
    // 1 on the upswing.
    const float alpha =
        juce::jlimit(0.2f, 1.0f, 0.95f + 0.05f * state.stepPulse + 0.05f * state.stopRepeatAmount + wiggle);

    g.setColour(Palette::gold.withAlpha(alpha));

    // Offset and lean as fractions of S: the left bolt leans left, the middle stands straight and
    // the right leans right.
    const std::pair<float, float> bolts[] = {{-0.14f, -0.5f}, {0.0f, 0.0f}, {0.13f, 0.5f}};
    for (const auto& [offset, lean] : bolts)
        g.strokePath(hairBolt(pose.x + offset * s, pose.y - 0.3f * s, lean * s, s, 0.15f * s),
                     hairStroke(0.014f * s));
}

void ZappyMascot::paintChaosHair(juce::Graphics& g, const Pose& pose) const
{
    // Below this level no extra bolts are drawn, so a trace of chaos leaves the hair at three
    // bolts.
    if (state.chaosLevel <= 0.03f)
        return;

    const float s = pose.size;
    const std::pair<float, float> bolts[] = {{-0.24f, -0.8f}, {0.22f, 0.8f}};

    for (int k = 0; k < 2; ++k)
    {
        const auto [offset, lean] = bolts[k];
        // The flicker swings between 0.1 and 1.0, the two bolts 3 rad apart; it is then scaled by
        // chaos for the alpha.
        const float flicker = 0.55f + 0.45f * std::sin(40.0f * pose.time + 3.0f * static_cast<float>(k));
        g.setColour(Palette::gold.withAlpha(juce::jlimit(0.0f, 1.0f, flicker * state.chaosLevel)));
        // Rooted slightly lower and shorter than the main bolts, and stroked at the outline width
        // rather than 0.014 S.
        g.strokePath(hairBolt(pose.x + offset * s, pose.y - 0.28f * s, lean * s, s, 0.14f * s),
                     hairStroke(pose.lineWidth));
    }
}

void ZappyMascot::paintSparkles(juce::Graphics& g, const Pose& pose) const
{
    const float s = pose.size;
    // With a base of 0.95, a step pulse of 0.2 alone already reaches the cap of 1.
    g.setColour(Palette::gold.withAlpha(
        juce::jmin(0.95f + 0.25f * state.stepPulse + 0.15f * state.stopRepeatAmount, 1.0f)));

    const juce::Point<float> places[] = {{-0.22f, -0.40f}, {0.24f, -0.42f}, {0.05f, -0.47f}};
    // The arms' half length follows the outline width, not S directly.
    for (auto place : places)
        drawPlus(g, {pose.x + place.x * s, pose.y + place.y * s}, 1.8f * pose.lineWidth, 0.007f * s);
}

void ZappyMascot::paintGrainSparkles(juce::Graphics& g, const Pose& pose) const
{
    if (state.grainLevel <= 0.03f)
        return;

    const float s = pose.size;
    // ceil(4 × grain) turns sparkles on one by one: grain 0.1 gives 1, 0.26 gives 2, 1 gives 4;
    // the limit keeps j inside the four places when grain exceeds 1.
    const int count = juce::jlimit(0, 4, static_cast<int>(std::ceil(4.0f * state.grainLevel)));
    const juce::Point<float> places[] = {
        {-0.32f, -0.30f}, {0.33f, -0.28f}, {-0.10f, -0.52f}, {0.15f, -0.50f}};

    for (int j = 0; j < count; ++j)
    {
        // Each sparkle flickers between 0.2 and 1.0, 2.1 rad apart from the next.
        const float flicker = 0.6f + 0.4f * std::sin(2.1f * static_cast<float>(j) + 24.0f * pose.time);
        g.setColour(Palette::gold.withAlpha(juce::jlimit(0.0f, 1.0f, flicker * state.grainLevel)));
        const auto place = places[j];
        // A fixed half length of 0.0198 S, unlike the outline-based one in paintSparkles.
        drawPlus(g, {pose.x + place.x * s, pose.y + place.y * s}, 0.011f * s * 1.8f, 0.007f * s);
    }
}
