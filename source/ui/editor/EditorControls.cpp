#include "ui/editor/JittleAudioProcessorEditor.h"

namespace
{
constexpr int initItemId = 1;

// A host records begin, value and end as one automation gesture.
void setInGesture(juce::RangedAudioParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost(normalisedValue);
    parameter.endChangeGesture();
}
} // namespace

void JittleAudioProcessorEditor::toggleBypass()
{
    // The pill never toggles itself: what it shows comes from the parameter, not from the click.
    if (auto* bypass = jittleProcessor.apvts.getParameter(ParameterIds::bypass))
        setInGesture(*bypass, bypass->getValue() > 0.5f ? 0.0f : 1.0f);
}

void JittleAudioProcessorEditor::toggleLightning()
{
    auto& flag = jittleProcessor.lightning;
    bool previous = flag.load();
    while (!flag.compare_exchange_weak(previous, !previous))
    {
    }
    boltPill.setToggleState(!previous, juce::dontSendNotification);
}

void JittleAudioProcessorEditor::installResetMenus()
{
    for (int index = 0; index < EditorGrid::numControls; ++index)
    {
        const juce::String id = EditorGrid::controls[static_cast<size_t>(index)].parameterId;
        auto& control = grid.control(index);
        auto open = [this, &control, id] { showResetMenu(control, id); };
        if (auto* knob = grid.knob(index))
            knob->onRightClick = open;
        else if (auto* box = dynamic_cast<InitComboBox*>(&control))
            box->onRightClick = open;
    }
    output.mixKnob.onRightClick = [this] { showResetMenu(output.mixKnob, ParameterIds::mix); };
    output.outKnob.onRightClick = [this] { showResetMenu(output.outKnob, ParameterIds::gain); };
}

juce::PopupMenu JittleAudioProcessorEditor::buildResetMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel(&looks.gremlin);
    menu.addItem(initItemId, "INIT", true, false);
    return menu;
}

void JittleAudioProcessorEditor::showResetMenu(juce::Component& control, const juce::String& parameterId)
{
    // The menu may outlive the window; its answer then goes nowhere.
    buildResetMenu().showMenuAsync(
        juce::PopupMenu::Options().withTargetComponent(&control).withMinimumWidth(60),
        [safeThis = SafePointer<JittleAudioProcessorEditor>(this), parameterId](int result)
        {
            if (safeThis != nullptr)
                safeThis->handleResetMenuResult(result, parameterId);
        });
}

void JittleAudioProcessorEditor::handleResetMenuResult(int result, const juce::String& parameterId)
{
    if (result != initItemId)
        return;
    // Back to what the current preset holds, not to the parameter's default.
    if (auto* parameter = jittleProcessor.apvts.getParameter(parameterId))
        setInGesture(*parameter,
                     parameter->convertTo0to1(jittleProcessor.presets.getPresetValue(parameterId)));
}

void JittleAudioProcessorEditor::refreshResetValues()
{
    // A double-click or an Alt-click returns a knob to the current preset's value.
    for (const auto& binding : allKnobs())
        binding.knob->setDoubleClickReturnValue(true,
                                                jittleProcessor.presets.getPresetValue(binding.parameterId),
                                                juce::ModifierKeys::altModifier);
}
