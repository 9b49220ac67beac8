/*
 * Turns each ParameterTable row, in host order, into a JUCE parameter of the row's kind. Each one
 * is wrapped in a FiniteValueParameter, so every value set on it is checked for being finite.
 */
#include "processor/FiniteValueParameter.h"
#include "processor/JittleAudioProcessor.h"
#include "state/ParameterTable.h"

#include <cmath>

namespace
{
juce::NormalisableRange<float> rangeOf(const ParameterTable::Row& row)
{
    // A skewed range puts skewCentre at the middle of the control's travel (worked out in double).
    if (row.skewCentre <= 0.0f)
        return {row.start, row.end, row.interval, 1.0f};
    // This needs start < skewCentre < end, so that the fraction lies in (0, 1). For Free Ms,
    // centreFraction = 240/1990 ≈ 0.1206 and skew ≈ -0.693/-2.115 ≈ 0.328; then 0.1206^0.328 ≈
    // 0.5, which puts 250 ms at mid-travel.
    const double start = row.start;
    const double centreFraction = (row.skewCentre - start) / (row.end - start);
    const auto skew = static_cast<float>(std::log(0.5) / std::log(centreFraction));
    return {row.start, row.end, row.interval, skew};
}

std::unique_ptr<juce::RangedAudioParameter> makeParameter(const ParameterTable::Row& row)
{
    using Kind = ParameterTable::Kind;
    // Every parameter has version hint 1.
    const juce::ParameterID id{row.id, 1};
    switch (row.kind)
    {
    case Kind::choice:
        // The stored default is the choice index; for example, Rate's 1.0 selects its second name.
        return std::make_unique<juce::AudioParameterChoice>(id, row.name, ParameterTable::choiceNames(row),
                                                            static_cast<int>(row.defaultValue));
    case Kind::integer:
        // Bounds and default are truncated to int; for example, Seed runs 1..9999 with a default
        // of 42.
        return std::make_unique<juce::AudioParameterInt>(id, row.name, static_cast<int>(row.start),
                                                         static_cast<int>(row.end),
                                                         static_cast<int>(row.defaultValue));
    case Kind::toggle:
        // A default above 0.5 counts as on.
        return std::make_unique<juce::AudioParameterBool>(id, row.name, row.defaultValue > 0.5f);
    case Kind::floating:
        // A floating row leaves the switch and takes the float parameter below, with its interval
        // and skew.
        break;
    }
    return std::make_unique<juce::AudioParameterFloat>(id, row.name, rangeOf(row), row.defaultValue);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout JittleAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& row : ParameterTable::rows)
        layout.add(std::make_unique<FiniteValueParameter>(makeParameter(row)));
    return layout;
}
