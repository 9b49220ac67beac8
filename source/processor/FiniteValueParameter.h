#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// One of JUCE's parameters, behind a check that every value handed to it is a finite number. A
// host's automation, a state or the window can hand a parameter NaN or an infinity; JUCE's own
// parameters store it (a choice or a whole number turns it into its lowest value), and from there
// it would reach the audio, the window and the next save. Here such a value leaves the value in
// force. JUCE keeps its parameters' setValue private, so the check wraps one rather than deriving.
class FiniteValueParameter final : public juce::RangedAudioParameter
{
public:
    explicit FiniteValueParameter(std::unique_ptr<juce::RangedAudioParameter> wrappedParameter);

    float getValue() const override;
    void setValue(float newValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    juce::String getText(float normalisedValue, int maximumLength) const override;
    float getValueForText(const juce::String& text) const override;
    const juce::NormalisableRange<float>& getNormalisableRange() const override;

    // The JUCE parameter inside, for what only its own kind offers (a choice's names, a switch's
    // state). Values are set through this wrapper, never through it: its listeners are this one's.
    const juce::RangedAudioParameter& wrapped() const { return *inner; }

private:
    std::unique_ptr<juce::RangedAudioParameter> inner;
};

// The JUCE parameter of the given kind behind a parameter of the processor, or nullptr.
template <typename Kind> const Kind* parameterOfKind(const juce::AudioProcessorParameter* parameter)
{
    const auto* finite = dynamic_cast<const FiniteValueParameter*>(parameter);
    return finite != nullptr ? dynamic_cast<const Kind*>(&finite->wrapped()) : nullptr;
}
