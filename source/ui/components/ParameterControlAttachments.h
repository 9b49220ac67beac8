#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Controls kept showing their parameter's value in force, their changes handed to the parameter as
// gestures. JUCE's own attachments show whatever value a change message carries; a host's NaN or
// infinity reaches a parameter's listeners even though the parameter keeps its value, and a slider
// handed NaN takes it for a new value every time it compares, posting another update to itself
// without end. These read the parameter itself on every change message instead.

class KnobAttachment final : private juce::Slider::Listener
{
public:
    KnobAttachment(juce::RangedAudioParameter& parameter, juce::Slider& knob);
    ~KnobAttachment() override;

private:
    void showValueInForce();
    void sliderValueChanged(juce::Slider*) override;
    void sliderDragStarted(juce::Slider*) override { attachment.beginGesture(); }
    void sliderDragEnded(juce::Slider*) override { attachment.endGesture(); }

    juce::RangedAudioParameter& parameter;
    juce::Slider& slider;
    juce::ParameterAttachment attachment;
    bool showing = false;
};

class ChoiceBoxAttachment final : private juce::ComboBox::Listener
{
public:
    ChoiceBoxAttachment(juce::RangedAudioParameter& parameter, juce::ComboBox& box);
    ~ChoiceBoxAttachment() override;

private:
    void showValueInForce();
    void comboBoxChanged(juce::ComboBox*) override;

    juce::RangedAudioParameter& parameter;
    juce::ComboBox& comboBox;
    juce::ParameterAttachment attachment;
    bool showing = false;
};

class SwitchAttachment final : private juce::Button::Listener
{
public:
    SwitchAttachment(juce::RangedAudioParameter& parameter, juce::Button& button);
    ~SwitchAttachment() override;

private:
    void showValueInForce();
    void buttonClicked(juce::Button*) override;

    juce::RangedAudioParameter& parameter;
    juce::Button& button;
    juce::ParameterAttachment attachment;
    bool showing = false;
};
