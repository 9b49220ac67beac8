#include "ui/editor/JittleAudioProcessorEditor.h"

void JittleAudioProcessorEditor::installMascotWords()
{
    // While a knob is dragged the mascot acts out its word.
    for (const auto& control : EditorGrid::controls)
    {
        if (control.mascotWord == nullptr)
            continue;
        auto& knob = knobFor(control.parameterId);
        knob.onDragStart = [this, word = juce::String(control.mascotWord)]
        { mascotAnimation.startWord(word); };
        knob.onDragEnd = [this] { mascotAnimation.endWord(); };
    }

    // Drawing, or loading a shape, keeps the SKETCH look for a moment after the last stroke.
    sketchPad.onDraw = [this, previous = std::move(sketchPad.onDraw)]
    {
        mascotAnimation.holdSketch();
        if (previous)
            previous();
    };
}
