/*
 * Formats a knob's value for its readout by the readout kind of its ParameterTable row. An id with
 * no row, and the percent and none kinds, show the value times 100 rounded, so 0.456 reads 46 %.
 */
#include "ui/editor/ValueReadout.h"

#include "state/ParameterTable.h"

juce::String formatKnobReadout(const juce::String& parameterId, double value)
{
    using Readout = ParameterTable::Readout;
    const int row = ParameterTable::indexOf(parameterId.toRawUTF8());
    if (row < 0)
        return juce::String(juce::roundToInt(value * 100.0)) + " %";
    const auto& description = ParameterTable::rows[static_cast<size_t>(row)];
    switch (description.readout)
    {
    case Readout::milliseconds:
        return juce::String(juce::roundToInt(value)) + " ms";
    case Readout::wholeNumber:
        return juce::String(static_cast<int>(value)); // cut towards zero, never rounded up
    case Readout::decibels:
        return juce::String(value, 1) + " dB";
    case Readout::choiceName:
    {
        const auto names = ParameterTable::choiceNames(description);
        // Rounded, then clamped, so a value of 5.6 on a three-name list shows the last name.
        return names[juce::jlimit(0, names.size() - 1, juce::roundToInt(value))];
    }
    case Readout::percent:
    case Readout::none:
        break;
    }
    return juce::String(juce::roundToInt(value * 100.0)) + " %";
}
