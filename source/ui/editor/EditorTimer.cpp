#include "ui/editor/JittleAudioProcessorEditor.h"

#include <cmath>

namespace
{
constexpr float bypassedPanelAlpha = 0.45f;
constexpr float dimmedFreeAlpha = 0.4f;
constexpr double tickSeconds = 1.0 / 30.0;

// Strikes every fourth bolt (the 3rd, 7th, 11th, ...) harder and waits longer after it.
constexpr int strongBoltPeriod = 4;
constexpr int strongBoltPhase = 3;
constexpr int kickBoltCooldown = 12;
constexpr int minTicksAfterKickBolt = 30;

float decayBy(float value, float step)
{
    return juce::jmax(0.0f, value - step);
}

// Within this of where it is heading, an animation value can no longer move a pixel of the mascot;
// it lands there, so a mascot at rest stops changing and stops asking to be repainted.
constexpr float restDistance = 1.0e-3f;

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

int truncatedDraw(juce::Random& random, float span)
{
    return static_cast<int>(random.nextFloat() * span);
}
} // namespace

void JittleAudioProcessorEditor::timerCallback()
{
    tick();
}

void JittleAudioProcessorEditor::seedAnimation(juce::int64 seed)
{
    animRandom.setSeed(seed);
    mascot.random.setSeed(seed + 1);
}

void JittleAudioProcessorEditor::tick()
{
    followBypass();
    followLightning();
    dimFreeKnob();
    moveSketchPlayhead();
    followShapeMatch();

    const float activity = jittleProcessor.activityLevel.load(std::memory_order_relaxed);
    feedMascotBasics(activity);
    activityKick = activity > previousActivity + 0.25f;
    previousActivity = activity;
    detectNewSketchStep();

    if (jittleProcessor.lightning.load(std::memory_order_relaxed))
        fireLightning();
    decayFlashes();
    smoothWordLevels();
    mascot.repaintIfChanged();

    updateValueLabels();
    refreshPresetDisplay();
    fadeHint();
}

float JittleAudioProcessorEditor::rawValue(const char* parameterId) const
{
    return jittleProcessor.apvts.getRawParameterValue(parameterId)->load(std::memory_order_relaxed);
}

bool JittleAudioProcessorEditor::rateIsFree() const
{
    return juce::roundToInt(rawValue(ParameterIds::rate)) == jittle::freeRateIndex;
}

void JittleAudioProcessorEditor::followBypass()
{
    const bool on = rawValue(ParameterIds::bypass) < 0.5f;
    if (onPill.getToggleState() != on)
        onPill.setToggleState(on, juce::dontSendNotification);
    // Component::setAlpha ignores an unchanged value, so this repaints only when bypass flips.
    panel.setAlpha(on ? 1.0f : bypassedPanelAlpha);
    // The window's background carries the surface of a panel at full alpha; the alpha change above
    // already repaints the panel's area whenever this flips.
    panel.drawsSurface = !on;
}

void JittleAudioProcessorEditor::followLightning()
{
    const bool lightningOn = jittleProcessor.lightning.load(std::memory_order_relaxed);
    if (boltPill.getToggleState() != lightningOn)
        boltPill.setToggleState(lightningOn, juce::dontSendNotification);
}

void JittleAudioProcessorEditor::dimFreeKnob()
{
    // FREE only matters while RATE is FREE; otherwise it and its labels recede.
    const float target = rateIsFree() ? 1.0f : dimmedFreeAlpha;
    const int index = EditorGrid::indexOf(ParameterIds::freeMs);
    auto& freeKnob = gridControl(index);
    if (std::abs(freeKnob.getAlpha() - target) <= 0.01f)
        return;
    freeKnob.setAlpha(target);
    nameLabels[static_cast<size_t>(index)].setAlpha(target);
    valueLabels[static_cast<size_t>(index)].setAlpha(target);
}

void JittleAudioProcessorEditor::moveSketchPlayhead()
{
    const int step = jittleProcessor.activeSketchStep.load(std::memory_order_relaxed);
    const auto amount = static_cast<float>(knobFor(ParameterIds::sketch).getValue());
    if (step == sketchPad.playheadStep && amount == sketchPad.sketchAmount)
        return;
    if (amount != sketchPad.sketchAmount)
        sketchPad.repaint();
    else
    {
        // Only the step the playhead leaves and the one it reaches change.
        sketchPad.repaint(sketchPad.stepColumn(sketchPad.playheadStep));
        sketchPad.repaint(sketchPad.stepColumn(step));
    }
    sketchPad.playheadStep = step;
    sketchPad.sketchAmount = amount;
}

void JittleAudioProcessorEditor::followShapeMatch()
{
    // The pad draws the heights straight from the parameters; automation or a preset can change
    // them without the matched shape changing, and the pad must not go on showing the old ones.
    const auto heights = sketchPad.readHeights();
    if (heights != shownSketchHeights)
    {
        shownSketchHeights = heights;
        sketchPad.repaint();
    }

    const int match = sketchPad.findMatchingShape();
    if (match == grooveBar.matchedShape)
        return;
    grooveBar.matchedShape = match;
    grooveBar.repaint();
    sketchPad.repaint();
}

void JittleAudioProcessorEditor::feedMascotBasics(float activity)
{
    mascot.animTime += tickSeconds;
    mascot.stopRepeatAmount = juce::jmax(rawValue(ParameterIds::stop), rawValue(ParameterIds::repeat));
    mascot.scratchLiquidAmount = juce::jmax(rawValue(ParameterIds::scratch), rawValue(ParameterIds::liquid));
    smoothedActivity = approach(smoothedActivity, activity, 0.3f);
    mascot.activity = smoothedActivity;
}

void JittleAudioProcessorEditor::detectNewSketchStep()
{
    const float reverse = rawValue(ParameterIds::reverse);
    const int step = jittleProcessor.activeSketchStep.load(std::memory_order_relaxed);
    if (step != lastSketchStep && step >= 0)
    {
        activityKick = true;
        mascot.stepPulse = 1.0f;
        // A glitch: more likely the higher REVERSE is.
        if (reverse > 0.001f && animRandom.nextFloat() < reverse * 0.6f + 0.25f)
            mascot.glitchFlash = 1.0f;
    }
    lastSketchStep = step;
}

void JittleAudioProcessorEditor::fireLightning()
{
    // The draws happen only where a condition asks for them, in this order, so a seeded animRandom
    // replays the same storm.
    if (--leftZapTicks <= 0)
    {
        mascot.leftEyeZap = 1.0f;
        leftZapTicks = 60 + truncatedDraw(animRandom, 90.0f);
    }
    if (mascot.leftEyeZap > 0.99f && animRandom.nextFloat() < 0.4f)
        mascot.rightEyeZap = 0.75f;
    if (--rightZapTicks <= 0)
    {
        mascot.rightEyeZap = 0.75f;
        rightZapTicks = 50 + truncatedDraw(animRandom, 80.0f);
    }

    auto strike = [this]
    {
        panel.boltIntensity = 1.0f;
        panel.boltSeed = animRandom.nextInt(100000);
        ++boltCount;
    };

    if (--boltTicks <= 0)
    {
        strike();
        if (boltCount % strongBoltPeriod == strongBoltPhase)
        {
            panel.boltKind = 2;
            boltDecay = 0.84f;
            boltTicks = 100 + animRandom.nextInt(80);
        }
        else
        {
            panel.boltKind = animRandom.nextFloat() < 0.5f ? 1 : 0;
            boltDecay = 0.72f;
            boltTicks = animRandom.nextFloat() < 0.2f ? 4 + animRandom.nextInt(4) // a quick second strike
                                                      : 90 + truncatedDraw(animRandom, 120.0f);
        }
    }

    if (boltCooldown > 0)
        --boltCooldown;

    if (activityKick && boltCooldown == 0 && animRandom.nextFloat() < 0.3f)
    {
        strike();
        panel.boltKind = animRandom.nextFloat() < 0.5f ? 1 : 0;
        boltDecay = 0.72f;
        boltCooldown = kickBoltCooldown;
        boltTicks = juce::jmax(boltTicks, minTicksAfterKickBolt);
    }
}

void JittleAudioProcessorEditor::decayFlashes()
{
    mascot.leftEyeZap = decayBy(mascot.leftEyeZap, 0.07f);
    mascot.rightEyeZap = decayBy(mascot.rightEyeZap, 0.07f);

    if (panel.boltIntensity > 0.0f)
    {
        panel.boltIntensity *= boltDecay;
        if (panel.boltIntensity < 0.02f)
            panel.boltIntensity = 0.0f;
        panel.boltTarget = mascot.getBounds().toFloat();
        panel.repaint();
    }

    mascot.stepPulse = fade(mascot.stepPulse, 0.8f);
    mascot.glitchFlash = decayBy(mascot.glitchFlash, 0.12f);
}

void JittleAudioProcessorEditor::smoothWordLevels()
{
    mascot.wordActive = approach(mascot.wordActive, mascotWord.isNotEmpty() ? 1.0f : 0.0f, 0.35f);

    struct WordLevel
    {
        const char* word;
        float ZappyMascot::*level;
        float coefficient;
    };
    static constexpr WordLevel levels[] = {
        {"CRUSH", &ZappyMascot::crushLevel, 0.3f},     {"WARP", &ZappyMascot::warpLevel, 0.1f},
        {"COMB", &ZappyMascot::combLevel, 0.3f},       {"GRAIN", &ZappyMascot::grainLevel, 0.3f},
        {"FORMANT", &ZappyMascot::formantLevel, 0.3f}, {"RING", &ZappyMascot::ringLevel, 0.3f},
        {"CHAOS", &ZappyMascot::chaosLevel, 0.3f},
    };
    for (const auto& entry : levels)
        mascot.*entry.level =
            approach(mascot.*entry.level, mascotWord == entry.word ? 1.0f : 0.0f, entry.coefficient);

    if (sketchHoldTicks > 0)
        --sketchHoldTicks;
    const bool sketching = mascotWord == "SKETCH" || sketchHoldTicks > 0;
    mascot.sketchLevel = approach(mascot.sketchLevel, sketching ? 1.0f : 0.0f, 0.3f);

    // Held GATE blinks both eyes: 6 ticks closed, 14 open, the first blink 14 ticks in.
    if (mascotWord == "GATE")
    {
        if (--gateTicks <= -14)
        {
            gateTicks = 6;
            mascot.gateFlash = 1.0f;
        }
        else if (gateTicks > 0)
            mascot.gateFlash = 1.0f;
    }
    else
        gateTicks = 0;

    if (mascotWord == "GLITCH" && mascot.glitchFlash <= 0.05f && animRandom.nextFloat() < 0.25f)
        mascot.glitchFlash = 1.0f;

    mascot.releaseBounce = fade(mascot.releaseBounce, 0.74f);
    mascot.gateFlash = decayBy(mascot.gateFlash, 0.14f);
}
