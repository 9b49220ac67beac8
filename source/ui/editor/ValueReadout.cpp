#include "ui/editor/ValueReadout.h"

#include "processor/ParameterIds.h"

juce::String formatKnobReadout(const juce::String& parameterId, double value)
{
    if (parameterId == ParameterIds::freeMs)
        return juce::String(juce::roundToInt(value)) + " ms";
    if (parameterId == ParameterIds::seed)
        return juce::String(static_cast<int>(value)); // cut towards zero, never rounded up
    if (parameterId == ParameterIds::gain)
        return juce::String(value, 1) + " dB";
    return juce::String(juce::roundToInt(value * 100.0)) + " %";
}
