/*
 * Advances the mascot's state in two halves of a tick. follow() copies the effect amounts, smooths
 * the activity and reports a kick. settle() fades the flashes and eases each word's level toward 1
 * for the held word and toward 0 for the rest. startWord(), endWord() and holdSketch() only set
 * what settle() reads next. Each random draw sits behind a condition, so the same inputs and the
 * same call order repeat the same draws.
 */
#include "ui/editor/MascotAnimation.h"

#include <cmath>

namespace
{
constexpr double tickSeconds = 1.0 / 30.0;
constexpr int sketchHoldAfterDrawing = 18;
constexpr float activityKickJump = 0.25f;

// Within this of where it is heading, an animation value can no longer move a pixel of the mascot;
// it lands there, so a mascot at rest stops changing and stops asking to be repainted.
constexpr float restDistance = 1.0e-3f;

// Covers the fraction `coefficient` of the remaining gap each tick. At 0.3 a level goes 0, 0.3,
// 0.51, 0.657, ... and lands on 1 after 20 ticks.
float approach(float level, float target, float coefficient)
{
    const float next = level + (target - level) * coefficient;
    return std::abs(target - next) < restDistance ? target : next;
}

float fade(float value, float factor)
{
    const float next = value * factor;
    return std::abs(next) < restDistance ? 0.0f : next;
}

float decayBy(float value, float step)
{
    return juce::jmax(0.0f, value - step);
}
} // namespace

void MascotAnimation::endWord()
{
    heldWord.clear();
    state.releaseBounce = 1.0f;
    state.gateFlash = 1.0f;
}

void MascotAnimation::holdSketch()
{
    sketchHoldTicks = sketchHoldAfterDrawing;
}

bool MascotAnimation::follow(const Inputs& inputs)
{
    state.animTime += tickSeconds;
    state.stopRepeatAmount = juce::jmax(inputs.stop, inputs.repeat);
    state.scratchLiquidAmount = juce::jmax(inputs.scratch, inputs.liquid);
    smoothedActivity = approach(smoothedActivity, inputs.activity, 0.3f);
    state.activity = smoothedActivity;

    // Compares the raw activity with last tick's raw value, not the smoothed one, so 0.1 followed
    // by 0.4 kicks.
    bool kick = inputs.activity > previousActivity + activityKickJump;
    previousActivity = inputs.activity;

    // A step of -1 never kicks but still resets lastSketchStep, so the next step kicks even if it
    // repeats the one before the -1.
    if (inputs.sketchStep != lastSketchStep && inputs.sketchStep >= 0)
    {
        kick = true;
        state.stepPulse = 1.0f;
        // A glitch: more likely the higher REVERSE is.
        if (inputs.reverse > 0.001f && random.nextFloat() < inputs.reverse * 0.6f + 0.25f)
            state.glitchFlash = 1.0f;
    }
    lastSketchStep = inputs.sketchStep;
    return kick;
}

void MascotAnimation::settle()
{
    state.stepPulse = fade(state.stepPulse, 0.8f);
    state.glitchFlash = decayBy(state.glitchFlash, 0.12f);

    state.wordActive = approach(state.wordActive, heldWord.isNotEmpty() ? 1.0f : 0.0f, 0.35f);

    struct WordLevel
    {
        const char* word;
        float ZappyMascot::State::*level;
        float coefficient;
    };
    using State = ZappyMascot::State;
    static constexpr WordLevel levels[] = {
        {"CRUSH", &State::crushLevel, 0.3f},     {"WARP", &State::warpLevel, 0.1f},
        {"COMB", &State::combLevel, 0.3f},       {"GRAIN", &State::grainLevel, 0.3f},
        {"FORMANT", &State::formantLevel, 0.3f}, {"RING", &State::ringLevel, 0.3f},
        {"CHAOS", &State::chaosLevel, 0.3f},
    };
    for (const auto& entry : levels)
        state.*entry.level =
            approach(state.*entry.level, heldWord == entry.word ? 1.0f : 0.0f, entry.coefficient);

    if (sketchHoldTicks > 0)
        --sketchHoldTicks;
    // The hold counts down first, so holdSketch() keeps sketching true for the next 17 settle()
    // calls.
    const bool sketching = heldWord == "SKETCH" || sketchHoldTicks > 0;
    state.sketchLevel = approach(state.sketchLevel, sketching ? 1.0f : 0.0f, 0.3f);

    // Held GATE blinks both eyes: 6 ticks closed, 14 open, the first blink 14 ticks in.
    if (heldWord == "GATE")
    {
        if (--gateTicks <= -14)
        {
            gateTicks = 6;
            state.gateFlash = 1.0f;
        }
        else if (gateTicks > 0)
            state.gateFlash = 1.0f;
    }
    else
        gateTicks = 0;

    if (heldWord == "GLITCH" && state.glitchFlash <= 0.05f && random.nextFloat() < 0.25f)
        state.glitchFlash = 1.0f;

    state.releaseBounce = fade(state.releaseBounce, 0.74f);
    state.gateFlash = decayBy(state.gateFlash, 0.14f);
}
