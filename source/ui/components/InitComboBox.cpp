/*
 * Sends a reset press to onRightClick alone; any other press calls onPress before the list opens.
 */
#include "ui/components/InitComboBox.h"

#include "ui/components/ResetPress.h"

void InitComboBox::mouseDown(const juce::MouseEvent& e)
{
    if (isResetPress(e.mods))
    {
        if (onRightClick)
            onRightClick();
        return;
    }
    if (onPress)
        onPress();
    juce::ComboBox::mouseDown(e);
}
