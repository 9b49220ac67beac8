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
        { animation.mascot.startWord(word); };
        knob.onDragEnd = [this] { animation.mascot.endWord(); };
    }

    // Drawing, or loading a shape, keeps the SKETCH look for a moment after the last stroke.
    sketch.pad.onDraw = [this, previous = std::move(sketch.pad.onDraw)]
    {
        animation.mascot.holdSketch();
        if (previous)
            previous();
    };
}
