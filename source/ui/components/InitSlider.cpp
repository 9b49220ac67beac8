#include "ui/components/InitSlider.h"

#include "ui/components/ResetPress.h"

void InitSlider::mouseDown(const juce::MouseEvent& e)
{
    if (isResetPress(e.mods))
    {
        // The slider never sees this press, so neither a drag nor its built-in menu can start.
        if (onRightClick)
            onRightClick();
        return;
    }
    juce::Slider::mouseDown(e);
}
