/*
 * Draws the eyes, mouth and gold dot from the current State and a Pose. paintEyes chooses each
 * eye's position, radius, zap and flicker phase, and paintEye draws the white, iris, pupil and
 * glint, or a closed lid. A zapped eye takes one random draw for its twitch, so the order of the
 * two paintEye calls decides which eye gets which value. The mouth is a six-segment zigzag whose
 * width, depth and wobble follow four inputs.
 */
#include "ZappyMascot.h"

#include "Palette.h"

#include <cmath>

void ZappyMascot::paintEyes(juce::Graphics& g, const Pose& pose)
{
    const float s = pose.size;
    // Words enlarge both eyes up to 1.2×; at wordActive 1 the big eye's radius is 0.095 S × 1.2 =
    // 0.114 S.
    const float enlarge = 1.0f + 0.2f * state.wordActive;
    // A glitch swaps the big and the small eye and stops their zapping.
    const bool glitch = state.glitchFlash > 0.5f;
    const bool closed = state.gateFlash > 0.5f;
    const float look = 0.5f * state.sketchLevel;

    // The left eye comes first: its random draw precedes the right eye's.
    paintEye(g, pose,
             {pose.x - 0.115f * s, (glitch ? 0.062f : 0.095f) * s * enlarge, glitch ? 0.0f : state.leftEyeZap,
              0.0f},
             closed, look);
    // Phase 2.1 keeps the right eye's flicker out of step with the left's.
    paintEye(g, pose,
             {pose.x + 0.115f * s, (glitch ? 0.095f : 0.062f) * s * enlarge,
              glitch ? 0.0f : state.rightEyeZap, 2.1f},
             closed, look);
}

void ZappyMascot::paintEye(juce::Graphics& g, const Pose& pose, Eye eye, bool closed, float look)
{
    // Both eyes sit on a row 0.1 S above the body's centre.
    const float row = pose.y - 0.1f * pose.size;
    const float rho = eye.radius;
    const bool zapped = eye.zap > 0.01f;

    // A zapped eye flickers flatter and twitches sideways.
    const float flicker = zapped ? std::sin(48.0f * pose.time + eye.phase) * 0.5f + 0.5f : 0.0f;
    // At zap 1 and flicker peak the white is drawn at 1 − 0.55 = 0.45 of its height.
    const float squeeze = 1.0f - eye.zap * 0.55f * flicker;
    float x = eye.x;
    // The twitch is at most ±1.2 × zap pixels, fixed in pixels rather than scaled with S.
    if (zapped)
        x += (2.0f * random.nextFloat() - 1.0f) * eye.zap * 1.2f;

    // The white stays centred on the row; squeeze only shrinks its height.
    const juce::Rectangle<float> white{x - rho, row - squeeze * rho, 2.0f * rho, 2.0f * rho * squeeze};
    g.setColour(juce::Colours::white);
    g.fillEllipse(white);
    g.setColour(Palette::mascotOutline);
    g.drawEllipse(white, 0.8f * pose.lineWidth);

    // A closed eye covers the white with body colour at 0.98 of its radius, leaving a thin rim and
    // the outline, then draws the lid line; no iris, pupil or glint follow.
    if (closed)
    {
        g.setColour(Palette::mascotBody);
        g.fillEllipse(x - 0.98f * rho, row - 0.98f * rho, 1.96f * rho, 1.96f * rho);
        g.setColour(Palette::mascotOutline);
        g.drawLine(x - 0.8f * rho, row, x + 0.8f * rho, row, pose.lineWidth);
        return;
    }

    // Restores the clip when the function returns, so a zapped eye's clip does not reach the other
    // eye.
    juce::Graphics::ScopedSaveState saveState(g);

    // Only a zapped eye clips its iris to the white, since a squeezed white is smaller than the
    // iris.
    if (zapped)
    {
        juce::Path whiteShape;
        whiteShape.addEllipse(white);
        g.reduceClipRegion(whiteShape);
    }

    // Zap pushes the iris right and look pulls it left and down; sketchLevel 1 gives look 0.5, so
    // dx = −0.15 rho and dy = 0.275 rho for an unzapped eye.
    const float dx = rho * eye.zap * 0.18f - rho * look * 0.3f;
    const float dy = rho * look * 0.55f;

    g.setColour(Palette::mascotIris);
    // The iris, 1.04 rho across, is centred 0.208 rho below the row; the pupil is centred 0.05 rho
    // below it.
    g.fillEllipse(x - 0.52f * rho + dx, row - 0.6f * 0.52f * rho + dy, 1.04f * rho, 1.04f * rho);
    g.setColour(Palette::mascotPupil);
    g.fillEllipse(x - 0.26f * rho + dx, row + 0.05f * rho - 0.26f * rho + dy, 0.52f * rho, 0.52f * rho);
    g.setColour(juce::Colours::white);
    // The glint ignores dx and dy, so it stays put on the white while the pupil moves.
    g.fillEllipse(x - 0.35f * rho, row - 0.45f * rho, 0.3f * rho, 0.3f * rho);
}

void ZappyMascot::paintMouth(juce::Graphics& g, const Pose& pose) const
{
    const float s = pose.size;
    // Formant 1 widens the mouth to 1.45×, and comb 1 leaves 0.15 of the depth and wobble; ring 1
    // deepens the zigzag to 0.022 × 1.9 = 0.0418 S before flattening.
    const float widen = 1.0f + 0.45f * state.formantLevel;
    const float flat = 1.0f - 0.85f * state.combLevel;
    const float depth = flat * 0.022f * s * (1.0f + 0.9f * state.ringLevel);
    const float row = pose.y + 0.09f * s;
    const float left = pose.x - 0.13f * s * widen;

    juce::Path mouth;

    // Seven points over a width of 0.26 S × widen, centred on the body: odd points drop by depth
    // and even ones rise, making three V shapes.
    for (int i = 0; i <= 6; ++i)
    {
        const float fi = static_cast<float>(i);
        const float x = left + (fi / 6.0f) * 0.26f * s * widen;
        // The scratch wobble is multiplied by flat as well, so comb damps both the zigzag and its
        // movement.
        const float y =
            row + (i % 2 == 1 ? depth : -depth) +
            flat * std::sin(9.0f * pose.time + 1.7f * fi) * state.scratchLiquidAmount * 0.012f * s;

        if (i == 0)
            mouth.startNewSubPath(x, y);
        else
            mouth.lineTo(x, y);
    }

    g.setColour(Palette::mascotMouth);
    // Curved joints and rounded ends keep the zigzag's corners soft.
    g.strokePath(
        mouth, juce::PathStrokeType(0.016f * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void ZappyMascot::paintDot(juce::Graphics& g, const Pose& pose) const
{
    const float s = pose.size;
    g.setColour(Palette::gold);
    // A small gold dot above and to the right of the body's centre.
    g.fillEllipse(pose.x + 0.2f * s, pose.y - 0.33f * s, 0.035f * s, 0.035f * s);
}
