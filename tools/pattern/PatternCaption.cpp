/*
 * Turns engine settings into the caption's text pieces and joins the non-empty ones into one line.
 * The rate name comes from a table with the index clamped into it, the sketch mode name from
 * another table, and each amount is shown as a whole percent.
 */
#include "pattern/PatternCaption.h"

#include "engine/SketchMode.h"
#include "state/ParameterTable.h"

#include <cmath>

namespace
{
juce::String percent(float amount)
{
    // Clamped to 0..1 first, so 0.604 shows as 60 and 1.2 as 100.
    return juce::String(juce::roundToInt(juce::jlimit(0.0f, 1.0f, amount) * 100.0f));
}
} // namespace

PatternCaption PatternCaption::describe(const jittle::EngineParams& params, double bpm)
{
    using jittle::Effect;
    PatternCaption caption;
    caption.seed = "SEED " + juce::String(params.seed);
    const int rate = juce::jlimit(0, jittle::numRateChoices - 1, static_cast<int>(params.rateIndex));
    caption.rate = "RATE " + juce::String(jittle::rateChoices[rate].name);
    // Only the free rate adds its step length, shown in whole milliseconds.
    if (rate == jittle::freeRateIndex)
        caption.rate << " " << juce::String(params.freeStepMs, 0) << " ms";
    // Whole tempos print without decimals, others with two: 120 gives "120 BPM", 93.25 gives
    // "93.25 BPM".
    caption.tempo = juce::String(bpm, bpm == std::floor(bpm) ? 0 : 2) + " BPM";

    // The step effects always; the tone effects only when they are up.
    const Effect stepEffects[] = {Effect::repeat,  Effect::reverse, Effect::stop,
                                  Effect::scratch, Effect::gate,    Effect::half};
    const Effect toneEffects[] = {Effect::pump, Effect::filter, Effect::drive, Effect::liquid, Effect::pan};
    const auto describeAmount = [&params](Effect effect)
    { return juce::String(ParameterTable::rowOf(effect).panelName) + " " + percent(params.amounts[effect]); };
    juce::StringArray parts;
    for (const auto effect : stepEffects)
        parts.add(describeAmount(effect));
    for (const auto effect : toneEffects)
        if (jittle::isOn(params.amounts[effect]))
            parts.add(describeAmount(effect));
    caption.amounts = parts.joinIntoString("  ");

    caption.sketchMode = jittle::sketchModeNames[static_cast<int>(params.sketchMode)];
    // sketchMode is filled in either way, for the legend; sketch stays empty when the amount is
    // not on.
    if (jittle::isOn(params.sketchAmount))
        caption.sketch = "SKETCH " + percent(params.sketchAmount) + " " + caption.sketchMode;
    return caption;
}

juce::String PatternCaption::oneLine() const
{
    juce::StringArray parts{seed, rate, tempo, amounts, sketch};
    // Empty pieces drop out, so an empty seed or an off sketch leaves no double gap.
    parts.removeEmptyStrings();
    return parts.joinIntoString("  ");
}
