#include "ui/editor/JittleAudioProcessorEditor.h"

#include "ui/editor/ValueReadout.h"

// Runs on every editor tick to refresh each value label. Knob labels are formatted from the knob's
// value, combo labels copy the box's text, and the output mix and gain labels are formatted the
// same way as the knobs.
void JittleAudioProcessorEditor::updateValueLabels()
{
    // Label::setText leaves an unchanged label alone, so this costs no repaint while nothing moves.
    for (int index = 0; index < EditorGrid::numControls; ++index)
    {
        auto& label = grid.valueLabels[static_cast<size_t>(index)];
        // Knobs are tried first, then combo boxes; a control that is neither keeps its label text
        // unchanged.
        if (const auto* knob = grid.knob(index))
            label.setText(formatKnobReadout(EditorGrid::controls[static_cast<size_t>(index)].parameterId,
                                            knob->getValue()),
                          juce::dontSendNotification);
        else if (const auto* box = dynamic_cast<juce::ComboBox*>(&grid.control(index)))
            label.setText(box->getText(), juce::dontSendNotification);
    }
    output.mixValueLabel.setText(formatKnobReadout(ParameterIds::mix, output.mixKnob.getValue()),
                                 juce::dontSendNotification);
    output.outValueLabel.setText(formatKnobReadout(ParameterIds::gain, output.outKnob.getValue()),
                                 juce::dontSendNotification);
}
