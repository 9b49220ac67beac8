/*
 * Draws the mascot's halo, feet and body from a Pose, with every size a fraction of pose.size (S).
 * The halo is centred on the rest position, while the feet and body follow the jittered centre, so
 * the body shakes inside a steady glow. bodyOutline builds a forty-point closed polygon that
 * paintBody fills, shades inside its own clip and then strokes.
 */
#include "ZappyMascot.h"

#include "Palette.h"

#include <cmath>

void ZappyMascot::paintAura(juce::Graphics& g, const Pose& pose)
{
    // The aura glows around the rest position, so the body shakes inside a steady halo.
    const MascotAura::Shape shape{{pose.restX, pose.squareTop + 0.535f * pose.size},
                                  0.46f * pose.size * 1.12f};
    // Base alpha 0.43 rises with activity and step pulse; activity 1 and pulse 1 give 0.43 + 0.22
    // + 0.15 = 0.80, so the cap at 1 only bites when inputs exceed 1.
    const float alpha = juce::jmin(0.43f + 0.22f * state.activity + 0.15f * state.stepPulse, 1.0f);

    // Under the warp's rotation a copy would be resampled: the rotated glow is filled directly.
    if (state.warpLevel <= warpThreshold)
        aura.paint(g, DevicePixelGrid::of(*this, g), shape, alpha);
    else
        MascotAura::paintDirectly(g, shape, alpha);
}

void ZappyMascot::paintFeet(juce::Graphics& g, const Pose& pose) const
{
    const float s = pose.size;
    g.setColour(Palette::mascotShade);

    // Two feet mirrored 0.16 S either side of the jittered centre, each 0.14 S wide and 0.055 S
    // tall with its top 0.27 S below the centre, so they shake with the body.
    for (float side : {-0.16f, 0.16f})
        g.fillEllipse(pose.x + side * s - 0.07f * s, pose.y + 0.27f * s, 0.14f * s, 0.055f * s);
}

juce::Path ZappyMascot::bodyOutline(const Pose& pose) const
{
    // The vertex count sets how finely the lumps and the ripples are sampled.
    constexpr int vertices = 40;
    const float s = pose.size;
    const float t = pose.time;

    juce::Path outline;

    for (int i = 0; i < vertices; ++i)
    {
        // theta runs from 0 up to just below 2π; closeSubPath later joins the last vertex back to
        // the first.
        const float theta =
            juce::MathConstants<float>::twoPi * static_cast<float>(i) / static_cast<float>(vertices);
        const float sinTheta = std::sin(theta);
        const float cosTheta = std::cos(theta);

        // A lumpy circle, fuller below (screen y grows downward), rippling with the step pulse
        // and with the mascot's words.
        float r = 0.27f * s * (1.0f + 0.06f * std::sin(5.0f * theta + 1.3f)) *
                  (sinTheta > 0.0f ? 1.12f : 1.0f) *
                  (1.0f + 0.025f * state.stepPulse * std::sin(14.0f * t + 9.0f * theta)) *
                  (1.0f + 0.018f * state.wordActive * std::sin(18.0f * t + 7.0f * theta));

        if (state.crushLevel > 0.003f)
        {
            // Push the outline towards a rounded square.
            const float m = juce::jmax(std::abs(sinTheta), std::abs(cosTheta), 0.72f);
            // m is the larger of |sin| and |cos|, floored at 0.72: on the axes m = 1 leaves r
            // unchanged, while near the diagonals 1/0.72 − 1 ≈ 0.389, so full crush stretches r
            // there by about 0.389 × 0.16 ≈ 6.2 percent.
            r *= 1.0f + (1.0f / m - 1.0f) * 0.16f * state.crushLevel;
        }

        // The vertical radius is scaled by 1.12 × 0.95 = 1.064 on top of the lower half's 1.12, so
        // the body stands taller than wide before squash.
        const juce::Point<float> vertex{pose.x + cosTheta * r * pose.squashX,
                                        pose.y + sinTheta * r * 1.12f * 0.95f * pose.squashY};

        if (i == 0)
            outline.startNewSubPath(vertex);
        else
            outline.lineTo(vertex);
    }

    outline.closeSubPath();
    return outline;
}

void ZappyMascot::paintBody(juce::Graphics& g, const Pose& pose) const
{
    const float s = pose.size;
    const auto outline = bodyOutline(pose);

    g.setColour(Palette::mascotBody);
    g.fillPath(outline);

    {
        // The saved state confines the clip to the outline only for the shade and highlight; the
        // stroke after this block is drawn unclipped.
        juce::Graphics::ScopedSaveState saveState(g);
        g.reduceClipRegion(outline);
        g.setColour(Palette::mascotShade.withAlpha(0.48f));
        // A darker ellipse over the lower middle and, below, a white highlight over the upper
        // left, both cut to the body by the clip.
        g.fillEllipse(pose.x - 0.2f * s, pose.y + 0.02f * s, 0.4f * s, 0.28f * s);
        g.setColour(juce::Colours::white.withAlpha(0.27f));
        g.fillEllipse(pose.x - 0.16f * s, pose.y - 0.3f * s, 0.18f * s, 0.14f * s);
    }

    g.setColour(Palette::mascotOutline);
    // Stroked after the fill and shading so the outline lies on top of them.
    g.strokePath(outline, juce::PathStrokeType(pose.lineWidth));
}
