#include "ui/editor/JittleAudioProcessorEditor.h"

namespace
{
// While a knob is dragged the mascot acts out its word; the words are keys, never shown.
struct KnobWord
{
    const char* parameterId;
    const char* word;
};

constexpr KnobWord knobWords[] = {
    {ParameterIds::half, "WARP"},   {ParameterIds::repeat, "CHAOS"},   {ParameterIds::reverse, "GLITCH"},
    {ParameterIds::stop, "WARP"},   {ParameterIds::scratch, "RING"},   {ParameterIds::gate, "GATE"},
    {ParameterIds::pump, "COMB"},   {ParameterIds::filter, "FORMANT"}, {ParameterIds::drive, "CRUSH"},
    {ParameterIds::liquid, "RING"}, {ParameterIds::pan, "GRAIN"},      {ParameterIds::sketch, "SKETCH"},
};
} // namespace

void JittleAudioProcessorEditor::installMascotWords()
{
    for (const auto& entry : knobWords)
    {
        auto& knob = knobFor(entry.parameterId);
        knob.onDragStart = [this, word = juce::String(entry.word)] { mascotAnimation.startWord(word); };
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
