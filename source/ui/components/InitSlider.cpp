#include "ui/components/InitSlider.h"

#include "ui/components/ResetPress.h"

void InitSlider::mouseDown(const juce::MouseEvent& e)
{
    resetPressInProgress = isResetPress(e.mods);
    if (resetPressInProgress)
    {
        // The slider never sees this press, so neither a drag nor its built-in menu can start.
        if (onRightClick)
            onRightClick();
        return;
    }
    juce::Slider::mouseDown(e);
}

void InitSlider::mouseDrag(const juce::MouseEvent& e)
{
    if (!resetPressInProgress)
        juce::Slider::mouseDrag(e);
}

void InitSlider::mouseUp(const juce::MouseEvent& e)
{
    if (resetPressInProgress)
    {
        resetPressInProgress = false;
        return;
    }
    juce::Slider::mouseUp(e);
}
