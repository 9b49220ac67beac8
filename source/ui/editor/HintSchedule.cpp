/*
 * Decides the hint pill's text and alpha. touch() picks an explanation or a warning and starts a
 * countdown. tick() runs once a frame: it drops a warning as soon as hasEffect() says its control
 * works again, then counts down. It steps alpha up by 0.25 while a hint shows and down by 0.12
 * after, and returns true only when alpha moved. The same hasEffect() rule both raises a warning
 * and clears it.
 */
#include "ui/editor/HintSchedule.h"

#include "state/ParameterIds.h"

#include <cmath>

namespace
{
constexpr int informationTicks = 90;
constexpr int warningTicks = 75;
constexpr float fadeInStep = 0.25f;
constexpr float fadeOutStep = 0.12f;
// Alpha is clamped to 0..1, so once it rests there the change is 0 and tick() returns false. From
// 0 it fades in over four ticks; from 1 it fades out over nine (0.88, 0.76, ... 0.04, 0).
constexpr float smallestAlphaChange = 0.004f;
constexpr float noSketch = 0.001f;

const char* const rateText = "RATE is the step size for every JITTLE knob";
const char* const seedText = "SEED picks the pattern for REPEAT, REVERSE, STOP, SCRATCH and GATE";
const char* const freeWarning = "Set RATE to FREE for this knob to work";
const char* const sketchWarning = "SKETCH needs to be above 0 for ";
} // namespace

bool HintSchedule::hasEffect(const juce::String& id, const Settings& settings, juce::String& warning)
{
    if (id == ParameterIds::freeMs && !settings.rateIsFree)
    {
        warning = freeWarning;
        return false;
    }
    const bool isPad = id == padId;
    if ((isPad || id == ParameterIds::sketchMode) && settings.sketchAmount <= noSketch)
    {
        warning = juce::String(sketchWarning) + (isPad ? "the pad" : "MODE");
        return false;
    }
    return true;
}

void HintSchedule::touch(const juce::String& id, const Settings& settings)
{
    juce::String next;
    if (hasEffect(id, settings, next))
    {
        if (id == ParameterIds::rate)
            next = rateText;
        else if (id == ParameterIds::seed)
            next = seedText;
        else
            return; // nothing to explain, and the hint showing now stays
        warningId.clear();
        ticksLeft = informationTicks;
    }
    else
    {
        warningId = id;
        ticksLeft = warningTicks;
    }
    text = next;
}

bool HintSchedule::tick(const Settings& settings)
{
    // Taken before the countdown moves, so the 90 that touch() sets gives 90 showing ticks.
    bool showing = ticksLeft > 0;
    if (ticksLeft > 0 && warningId.isNotEmpty())
    {
        // A warning goes as soon as the control it is about works again.
        juce::String ignored;
        if (hasEffect(warningId, settings, ignored))
        {
            ticksLeft = 0;
            showing = false;
        }
    }
    if (ticksLeft > 0)
        --ticksLeft;

    const float next = juce::jlimit(0.0f, 1.0f, alpha + (showing ? fadeInStep : -fadeOutStep));
    if (std::abs(next - alpha) <= smallestAlphaChange)
        return false;
    alpha = next;
    return true;
}
