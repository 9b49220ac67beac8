/*
 * Wraps one JUCE ranged parameter and forwards every query to it unchanged, while setValue drops
 * any value that is not a finite number. The constructor copies the wrapped parameter's ID,
 * version hint, name and attributes, so hosts see the same identity as the inner parameter would
 * show. Calls go through asBase to reach the wrapped parameter's overrides.
 */
#include "processor/FiniteValueParameter.h"

#include <cmath>

namespace
{
juce::AudioProcessorParameterWithIDAttributes attributesOf(const juce::RangedAudioParameter& parameter)
{
    return juce::AudioProcessorParameterWithIDAttributes()
        .withLabel(parameter.getLabel())
        .withCategory(parameter.getCategory())
        .withMeta(parameter.isMetaParameter())
        .withAutomatable(parameter.isAutomatable())
        .withInverted(parameter.isOrientationInverted());
}

// JUCE keeps the parameters' overrides private; through the base class they are public.
juce::AudioProcessorParameter& asBase(juce::RangedAudioParameter& parameter)
{
    return parameter;
}
} // namespace

// The base is initialised before `inner`, so wrappedParameter still owns the parameter while its
// ID, name (up to 1024 characters) and attributes are read.
FiniteValueParameter::FiniteValueParameter(std::unique_ptr<juce::RangedAudioParameter> wrappedParameter)
    : juce::RangedAudioParameter(
          juce::ParameterID{wrappedParameter->getParameterID(), wrappedParameter->getVersionHint()},
          wrappedParameter->getName(1024), attributesOf(*wrappedParameter)),
      inner(std::move(wrappedParameter))
{
}

float FiniteValueParameter::getValue() const
{
    return asBase(*inner).getValue();
}

void FiniteValueParameter::setValue(float newValue)
{
    // A NaN or infinity is dropped, so `inner` keeps its value and getValue keeps returning the
    // previous one.
    if (std::isfinite(newValue))
        asBase(*inner).setValue(newValue);
}

float FiniteValueParameter::getDefaultValue() const
{
    return asBase(*inner).getDefaultValue();
}
int FiniteValueParameter::getNumSteps() const
{
    return asBase(*inner).getNumSteps();
}
bool FiniteValueParameter::isDiscrete() const
{
    return asBase(*inner).isDiscrete();
}
bool FiniteValueParameter::isBoolean() const
{
    return asBase(*inner).isBoolean();
}

juce::String FiniteValueParameter::getText(float normalisedValue, int maximumLength) const
{
    return asBase(*inner).getText(normalisedValue, maximumLength);
}

float FiniteValueParameter::getValueForText(const juce::String& text) const
{
    // The parsed result is not checked here; a non-finite one is stopped only if it later reaches
    // setValue.
    return asBase(*inner).getValueForText(text);
}

const juce::NormalisableRange<float>& FiniteValueParameter::getNormalisableRange() const
{
    // Returned by reference: this is the wrapped parameter's own range, valid as long as `inner`
    // lives.
    return inner->getNormalisableRange();
}
