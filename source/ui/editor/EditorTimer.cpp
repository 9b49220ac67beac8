#include "ui/editor/JittleAudioProcessorEditor.h"

void JittleAudioProcessorEditor::timerCallback()
{
    tick();
}

void JittleAudioProcessorEditor::tick()
{
    updateValueLabels();
    refreshPresetDisplay();
}
