#include "processor/JittleAudioProcessor.h"

#include <cmath>

namespace
{
juce::ParameterID idOf(const juce::String& id)
{
    return {id, 1};
}

juce::NormalisableRange<float> amountRange(float interval)
{
    return {0.0f, 1.0f, interval, 1.0f};
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout JittleAudioProcessor::createParameterLayout()
{
    using namespace ParameterIds;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add(std::make_unique<juce::AudioParameterChoice>(
        idOf(rate), "Rate", juce::StringArray{"1/4", "1/8", "1/16", "1/32", "1/2", "1/1", "FREE"}, 1));

    // Skewed so that 250 ms sits at the middle of the control's travel.
    const auto freeSkew = static_cast<float>(std::log(0.5) / std::log((250.0 - 10.0) / (2000.0 - 10.0)));
    layout.add(std::make_unique<juce::AudioParameterFloat>(
        idOf(freeMs), "Free Ms", juce::NormalisableRange<float>{10.0f, 2000.0f, 0.1f, freeSkew}, 125.0f));

    layout.add(std::make_unique<juce::AudioParameterInt>(idOf(seed), "Seed", 1, 9999, 42));

    for (int i = 0; i < numEffects; ++i)
        layout.add(std::make_unique<juce::AudioParameterFloat>(idOf(effectIds[i]), effectNames[i],
                                                               amountRange(0.0001f), 0.0f));

    layout.add(
        std::make_unique<juce::AudioParameterFloat>(idOf(sketch), "Sketch", amountRange(0.0001f), 0.0f));
    layout.add(std::make_unique<juce::AudioParameterChoice>(idOf(sketchMode), "Sketch Mode",
                                                            juce::StringArray{"TIME", "VOL", "FILTER"}, 0));

    for (int k = 0; k < numSketchSteps; ++k)
        layout.add(std::make_unique<juce::AudioParameterFloat>(
            idOf(sketchStep(k)), "Sketch " + juce::String(k + 1), amountRange(0.001f), 0.0f));

    layout.add(std::make_unique<juce::AudioParameterFloat>(idOf(mix), "Mix", amountRange(0.0001f), 1.0f));
    layout.add(std::make_unique<juce::AudioParameterFloat>(
        idOf(gain), "Output", juce::NormalisableRange<float>{-24.0f, 12.0f, 0.1f, 1.0f}, 0.0f));
    layout.add(std::make_unique<juce::AudioParameterBool>(idOf(bypass), "Bypass", false));

    return layout;
}
