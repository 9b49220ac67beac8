#include "ZappyMascot.h"

#include <cmath>

ZappyMascot::ZappyMascot()
{
    random.setSeedRandomly();
    setInterceptsMouseClicks(false, false);
}

bool ZappyMascot::isStill() const
{
    // Each of these animates the figure with the clock (sway, wiggle, flicker, wobble) or shakes it
    // with random draws (crush's jitter, the step's jolt, the zapped eyes' twitch).
    return state.wordActive == 0.0f && state.crushLevel == 0.0f && state.stepPulse == 0.0f &&
           state.warpLevel == 0.0f && state.chaosLevel == 0.0f && state.grainLevel == 0.0f &&
           state.leftEyeZap == 0.0f && state.rightEyeZap == 0.0f && state.scratchLiquidAmount == 0.0f;
}

std::array<float, 9> ZappyMascot::stillInputs() const
{
    return {state.stopRepeatAmount, state.activity,  state.glitchFlash,
            state.releaseBounce,    state.gateFlash, state.combLevel,
            state.formantLevel,     state.ringLevel, state.sketchLevel};
}

void ZappyMascot::setState(const State& newState)
{
    state = newState;
    const bool still = isStill();
    const auto inputs = stillInputs();
    if (still && shownStill && inputs == shownInputs)
        return;
    repaint();
    shownStill = still;
    shownInputs = inputs;
}

float ZappyMascot::nextSigned()
{
    return 2.0f * random.nextFloat() - 1.0f;
}

// Four random draws per paint, always: two whole-pixel jitters for crushLevel, then two jolts for
// stepPulse. The eyes add one draw per zapping eye.
ZappyMascot::Pose ZappyMascot::makePose()
{
    const auto bounds = getLocalBounds().toFloat();

    Pose pose;
    pose.time = static_cast<float>(state.animTime);
    pose.size = juce::jmin(bounds.getWidth(), bounds.getHeight());
    pose.squareTop = bounds.getY() + (bounds.getHeight() - pose.size) / 2.0f;
    pose.restX = bounds.getX() + bounds.getWidth() / 2.0f;
    pose.restY = pose.squareTop + 0.56f * pose.size;
    pose.lineWidth = 0.012f * pose.size;

    // Whole-pixel steps (ties to even) give the crushed look its hard, digital shake.
    const float pixelJitterX = std::nearbyint(nextSigned() * 1.5f);
    const float pixelJitterY = std::nearbyint(nextSigned() * 1.5f);
    const float joltX = nextSigned();
    const float joltY = nextSigned();
    const float t = pose.time;

    pose.x = pose.restX + 2.0f * std::sin(23.0f * t) * state.wordActive + pixelJitterX * state.crushLevel +
             2.0f * joltX * state.stepPulse;
    pose.y = pose.restY + 2.0f * std::cos(19.0f * t) * state.wordActive + pixelJitterY * state.crushLevel +
             2.0f * joltY * state.stepPulse;

    pose.squashX = 1.0f + 0.16f * state.releaseBounce;
    pose.squashY = 1.0f - 0.16f * state.releaseBounce;
    return pose;
}

void ZappyMascot::paint(juce::Graphics& g)
{
    const Pose pose = makePose();

    juce::Graphics::ScopedSaveState saveState(g);

    if (state.warpLevel > warpThreshold)
        g.addTransform(juce::AffineTransform::rotation(std::sin(1.6f * pose.time) * state.warpLevel * 0.22f,
                                                       pose.x, pose.y));

    paintAura(g, pose);
    paintFeet(g, pose);
    paintBody(g, pose);
    paintHair(g, pose);
    paintChaosHair(g, pose);
    paintSparkles(g, pose);
    paintGrainSparkles(g, pose);
    paintEyes(g, pose);
    paintMouth(g, pose);
    paintDot(g, pose);
}
