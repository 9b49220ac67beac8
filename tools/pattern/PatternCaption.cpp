#include "pattern/PatternCaption.h"

#include <cmath>

namespace
{
juce::String percent(float amount)
{
    return juce::String(juce::roundToInt(juce::jlimit(0.0f, 1.0f, amount) * 100.0f));
}
} // namespace

PatternCaption PatternCaption::describe(const jittle::EngineParams& params, double bpm,
                                        const juce::StringArray& rateNames,
                                        const juce::StringArray& modeNames)
{
    PatternCaption caption;
    caption.seed = "SEED " + juce::String(params.seed);
    const int rate = juce::jlimit(0, rateNames.size() - 1, static_cast<int>(params.rateIndex));
    caption.rate = "RATE " + rateNames[rate];
    if (rate == rateNames.size() - 1)
        caption.rate << " " << juce::String(params.freeStepMs, 0) << " ms";
    caption.tempo = juce::String(bpm, bpm == std::floor(bpm) ? 0 : 2) + " BPM";

    // The step effects always; the tone effects only when they are up.
    const std::pair<const char*, float> stepEffects[] = {
        {"REPEAT", params.repeat},   {"REVERSE", params.reverse}, {"STOP", params.stop},
        {"SCRATCH", params.scratch}, {"GATE", params.gate},       {"HALF", params.half}};
    const std::pair<const char*, float> toneEffects[] = {{"PUMP", params.pump},
                                                         {"FILTER", params.filter},
                                                         {"DRIVE", params.drive},
                                                         {"LIQUID", params.liquid},
                                                         {"PAN", params.pan}};
    juce::StringArray parts;
    for (const auto& [name, amount] : stepEffects)
        parts.add(juce::String(name) + " " + percent(amount));
    for (const auto& [name, amount] : toneEffects)
        if (amount > 1.0e-4f)
            parts.add(juce::String(name) + " " + percent(amount));
    caption.amounts = parts.joinIntoString("  ");

    caption.sketchMode =
        modeNames[juce::jlimit(0, modeNames.size() - 1, static_cast<int>(params.sketchMode))];
    if (params.sketchAmount > 1.0e-4f)
        caption.sketch = "SKETCH " + percent(params.sketchAmount) + " " + caption.sketchMode;
    return caption;
}

juce::String PatternCaption::oneLine() const
{
    juce::StringArray parts{seed, rate, tempo, amounts, sketch};
    parts.removeEmptyStrings();
    return parts.joinIntoString("  ");
}
