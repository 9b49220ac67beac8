#include "ui/editor/JittleAudioProcessorEditor.h"

namespace
{
constexpr int sketchHoldAfterDrawing = 18;
} // namespace

void JittleAudioProcessorEditor::installMascotWords()
{
    // While a knob is dragged the mascot acts out its word.
    for (const auto& control : EditorGrid::controls)
    {
        if (control.mascotWord == nullptr)
            continue;
        auto& knob = knobFor(control.parameterId);
        knob.onDragStart = [this, word = juce::String(control.mascotWord)] { mascotWord = word; };
        knob.onDragEnd = [this]
        {
            mascotWord.clear();
            mascot.releaseBounce = 1.0f;
            mascot.gateFlash = 1.0f;
        };
    }

    // Drawing, or loading a shape, keeps the SKETCH look for a moment after the last stroke.
    sketchPad.onDraw = [this, previous = std::move(sketchPad.onDraw)]
    {
        sketchHoldTicks = sketchHoldAfterDrawing;
        if (previous)
            previous();
    };
}
