/*
 * Shows a short hint in the hint pill when certain controls are first used, and fades it out over
 * time. installHintTriggers attaches showHint to the RATE and MODE presses and wraps the
 * drag-start callbacks of two knobs and the pad's draw callback, so their earlier handlers still
 * run after the hint. showHint hands the hint id and the current settings to the schedule in
 * hints, then copies its text to the pill. fadeHint advances that schedule and applies its alpha.
 * Because the wrappers take over the callbacks already set, handlers assigned after
 * installHintTriggers replace the hint instead of joining it.
 */
#include "ui/editor/JittleAudioProcessorEditor.h"

namespace
{
// Wraps a no-argument callback: the hint first, then whatever the control did before.
std::function<void()> showingHintFirst(JittleAudioProcessorEditor& editor, const char* hintId,
                                       std::function<void()> previous)
{
    // The editor is captured by reference, so the wrapped callback must not be run after the
    // editor is gone.
    return [&editor, hintId, previous = std::move(previous)]
    {
        editor.showHint(hintId);
        if (previous)
            previous();
    };
}
} // namespace

HintSchedule::Settings JittleAudioProcessorEditor::hintSettings() const
{
    // The schedule's settings are read live from the parameters on every call: whether RATE is on
    // its free index, and the raw SKETCH value.
    return {rateIsFree(), rawValue(ParameterIds::sketch)};
}

void JittleAudioProcessorEditor::showHint(const juce::String& id)
{
    // The schedule is told of every touch, even for a hint that is already showing.
    hints.touch(id, hintSettings());
    // Repeated touches only restart the count; the pill repaints when its text changes.
    if (hints.getText() != hintPill.text)
    {
        hintPill.text = hints.getText();
        hintPill.repaint();
    }
}

void JittleAudioProcessorEditor::fadeHint()
{
    // The pill's alpha is set only when tick reports a change, so an idle schedule touches no
    // component.
    if (hints.tick(hintSettings()))
        hintPill.setAlpha(hints.getAlpha());
}

void JittleAudioProcessorEditor::installHintTriggers()
{
    grid.rateBox.onPress = [this] { showHint(ParameterIds::rate); };
    grid.modeBox.onPress = [this] { showHint(ParameterIds::sketchMode); };
    auto& freeKnob = knobFor(ParameterIds::freeMs);
    // The knob's existing onDragStart is moved into the wrapper, so it still runs, after the hint.
    freeKnob.onDragStart = showingHintFirst(*this, ParameterIds::freeMs, std::move(freeKnob.onDragStart));
    auto& seedKnob = knobFor(ParameterIds::seed);
    seedKnob.onDragStart = showingHintFirst(*this, ParameterIds::seed, std::move(seedKnob.onDragStart));
    sketch.pad.onDraw = showingHintFirst(*this, HintSchedule::padId, std::move(sketch.pad.onDraw));
}
