#include "ui/editor/JittleAudioProcessorEditor.h"

#include "ui/editor/ValueReadout.h"

void JittleAudioProcessorEditor::updateValueLabels()
{
    // Label::setText leaves an unchanged label alone, so this costs no repaint while nothing moves.
    for (int index = 0; index < EditorGrid::numControls; ++index)
    {
        auto& label = valueLabels[static_cast<size_t>(index)];
        if (const auto* knob = gridKnob(index))
            label.setText(formatKnobReadout(EditorGrid::controls[static_cast<size_t>(index)].parameterId,
                                            knob->getValue()),
                          juce::dontSendNotification);
        else if (const auto* box = dynamic_cast<juce::ComboBox*>(&gridControl(index)))
            label.setText(box->getText(), juce::dontSendNotification);
    }
    mixValueLabel.setText(formatKnobReadout(ParameterIds::mix, mixKnob.getValue()),
                          juce::dontSendNotification);
    outValueLabel.setText(formatKnobReadout(ParameterIds::gain, outKnob.getValue()),
                          juce::dontSendNotification);
}
