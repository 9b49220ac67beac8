/*
 * Binds a slider, combo box or toggle button to an audio parameter in both directions through a
 * ParameterAttachment. A parameter change reaches the attachment's callback, which pushes the
 * value into the control with a synchronous notification while `showing` is set. Each control
 * listener checks that flag, so a value the control has just been shown is never sent back to the
 * parameter as a user edit.
 */
#include "ui/components/ParameterControlAttachments.h"

namespace
{
// The knob travels the parameter's own range: skew and steps alike.
juce::NormalisableRange<double> knobRangeOf(const juce::RangedAudioParameter& parameter)
{
    // The knob gets a double range whose three functions rebuild the parameter's float range over
    // whatever bounds the slider passes, so mapping, skew and snapping follow the parameter's own
    // rules.
    const auto range = parameter.getNormalisableRange();
    // The copy keeps the parameter's interval, skew and any custom functions and replaces only the
    // bounds.
    auto within = [range](double start, double end)
    {
        auto copy = range;
        copy.start = static_cast<float>(start);
        copy.end = static_cast<float>(end);
        return copy;
    };
    juce::NormalisableRange<double> knobRange{
        static_cast<double>(range.start), static_cast<double>(range.end),
        [within](double start, double end, double proportion)
        { return static_cast<double>(within(start, end).convertFrom0to1(static_cast<float>(proportion))); },
        [within](double start, double end, double value)
        { return static_cast<double>(within(start, end).convertTo0to1(static_cast<float>(value))); },
        [within](double start, double end, double value)
        { return static_cast<double>(within(start, end).snapToLegalValue(static_cast<float>(value))); }};
    // Interval and skew are copied as well, so the slider's own step and skew settings match the
    // parameter's.
    knobRange.interval = range.interval;
    knobRange.skew = range.skew;
    knobRange.symmetricSkew = range.symmetricSkew;
    return knobRange;
}
} // namespace

// The attachment's callback shows each parameter change on the knob; the null third argument gives
// it no undo manager.
KnobAttachment::KnobAttachment(juce::RangedAudioParameter& parameterToShow, juce::Slider& knob)
    : parameter(parameterToShow), slider(knob),
      attachment(
          parameterToShow, [this](float) { showValueInForce(); }, nullptr)
{
    // Typed text is parsed by the parameter and shown text comes from it, so the box uses the
    // parameter's own units and labels.
    slider.valueFromTextFunction = [this](const juce::String& text)
    { return static_cast<double>(parameter.convertFrom0to1(parameter.getValueForText(text))); };
    slider.textFromValueFunction = [this](double value)
    { return parameter.getText(parameter.convertTo0to1(static_cast<float>(value)), 0); };
    // A double-click restores the parameter's default, converted from normalised to real.
    slider.setDoubleClickReturnValue(true, parameter.convertFrom0to1(parameter.getDefaultValue()));
    slider.setNormalisableRange(knobRangeOf(parameter));
    // The value is shown before the listener is added, so this first setValue never reaches the
    // parameter.
    showValueInForce();
    slider.valueChanged();
    slider.addListener(this);
}

KnobAttachment::~KnobAttachment()
{
    // The slider may outlive this attachment, so the listener has to be removed here.
    slider.removeListener(this);
}

void KnobAttachment::showValueInForce()
{
    // ScopedValueSetter restores `showing` when the call returns.
    const juce::ScopedValueSetter<bool> hold(showing, true);
    slider.setValue(parameter.convertFrom0to1(parameter.getValue()), juce::sendNotificationSync);
}

void KnobAttachment::sliderValueChanged(juce::Slider*)
{
    // Only user changes reach the parameter, as a real value that the attachment normalises.
    if (!showing)
        attachment.setValueAsPartOfGesture(static_cast<float>(slider.getValue()));
}

ChoiceBoxAttachment::ChoiceBoxAttachment(juce::RangedAudioParameter& parameterToShow, juce::ComboBox& box)
    : parameter(parameterToShow), comboBox(box),
      attachment(
          parameterToShow, [this](float) { showValueInForce(); }, nullptr)
{
    showValueInForce();
    comboBox.addListener(this);
}

ChoiceBoxAttachment::~ChoiceBoxAttachment()
{
    comboBox.removeListener(this);
}

void ChoiceBoxAttachment::showValueInForce()
{
    // Maps the normalised value onto item indices: with 4 items, 0.5 gives roundToInt(1.5) = 2.
    const auto index =
        juce::roundToInt(parameter.getValue() * static_cast<float>(comboBox.getNumItems() - 1));
    if (index == comboBox.getSelectedItemIndex())
        return;
    const juce::ScopedValueSetter<bool> hold(showing, true);
    comboBox.setSelectedItemIndex(index, juce::sendNotificationSync);
}

void ChoiceBoxAttachment::comboBoxChanged(juce::ComboBox*)
{
    if (showing)
        return;
    const auto items = comboBox.getNumItems();
    const auto selected = static_cast<float>(comboBox.getSelectedItemIndex());
    // This inverts showValueInForce: item 2 of 4 gives 2/3, and a box with one item or none sends
    // 0.
    const auto proportion = items > 1 ? selected / static_cast<float>(items - 1) : 0.0f;
    attachment.setValueAsCompleteGesture(parameter.convertFrom0to1(proportion));
}

SwitchAttachment::SwitchAttachment(juce::RangedAudioParameter& parameterToShow, juce::Button& switchButton)
    : parameter(parameterToShow), button(switchButton),
      attachment(
          parameterToShow, [this](float) { showValueInForce(); }, nullptr)
{
    showValueInForce();
    button.addListener(this);
}

SwitchAttachment::~SwitchAttachment()
{
    button.removeListener(this);
}

void SwitchAttachment::showValueInForce()
{
    const juce::ScopedValueSetter<bool> hold(showing, true);
    // Normalised values of 0.5 and above count as on.
    button.setToggleState(parameter.getValue() >= 0.5f, juce::sendNotificationSync);
}

void SwitchAttachment::buttonClicked(juce::Button*)
{
    // Each click sends 1 or 0 as one complete gesture.
    if (!showing)
        attachment.setValueAsCompleteGesture(button.getToggleState() ? 1.0f : 0.0f);
}
