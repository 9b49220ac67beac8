#include "ui/editor/JittleAudioProcessorEditor.h"

#include <cmath>

namespace
{
constexpr float bypassedPanelAlpha = 0.45f;
constexpr float dimmedFreeAlpha = 0.4f;
} // namespace

void JittleAudioProcessorEditor::timerCallback()
{
    tick();
}

void JittleAudioProcessorEditor::seedAnimation(juce::int64 seed)
{
    animation.random.setSeed(seed);
    mascot.random.setSeed(seed + 1);
}

void JittleAudioProcessorEditor::tick()
{
    followBypass();
    followLightning();
    dimFreeKnob();
    moveSketchPlayhead();
    followShapeMatch();

    animate();

    updateValueLabels();
    presetBar.refreshDisplay();
    fadeHint();
}

float JittleAudioProcessorEditor::rawValue(const char* parameterId) const
{
    return jittleProcessor.apvts.getRawParameterValue(parameterId)->load(std::memory_order_relaxed);
}

bool JittleAudioProcessorEditor::rateIsFree() const
{
    return juce::roundToInt(rawValue(ParameterIds::rate)) == jittle::freeRateIndex;
}

void JittleAudioProcessorEditor::followBypass()
{
    const bool on = rawValue(ParameterIds::bypass) < 0.5f;
    if (onPill.getToggleState() != on)
        onPill.setToggleState(on, juce::dontSendNotification);
    // Component::setAlpha ignores an unchanged value, so this repaints only when bypass flips.
    panel.setAlpha(on ? 1.0f : bypassedPanelAlpha);
}

void JittleAudioProcessorEditor::followLightning()
{
    const bool lightningOn = jittleProcessor.lightning.load(std::memory_order_relaxed);
    if (boltPill.getToggleState() != lightningOn)
        boltPill.setToggleState(lightningOn, juce::dontSendNotification);
}

void JittleAudioProcessorEditor::dimFreeKnob()
{
    // FREE only matters while RATE is FREE; otherwise it and its labels recede.
    const float target = rateIsFree() ? 1.0f : dimmedFreeAlpha;
    const int index = EditorGrid::indexOf(ParameterIds::freeMs);
    auto& freeKnob = grid.control(index);
    if (std::abs(freeKnob.getAlpha() - target) <= 0.01f)
        return;
    freeKnob.setAlpha(target);
    grid.nameLabels[static_cast<size_t>(index)].setAlpha(target);
    grid.valueLabels[static_cast<size_t>(index)].setAlpha(target);
}

void JittleAudioProcessorEditor::moveSketchPlayhead()
{
    const int step = jittleProcessor.activeSketchStep.load(std::memory_order_relaxed);
    const auto amount = static_cast<float>(knobFor(ParameterIds::sketch).getValue());
    if (step == sketch.pad.playheadStep && amount == sketch.pad.sketchAmount)
        return;
    if (amount != sketch.pad.sketchAmount)
    {
        sketch.pad.repaint();
        sketch.pad.playheadStep = step;
    }
    else
    {
        sketch.pad.movePlayhead(step);
        // The window still repaints the reached step's whole column, which the pad's kept picture
        // copies instead of drawing it again.
        panel.repaint(sketch.pad.stepColumn(step) + sketch.pad.getPosition());
    }
    sketch.pad.sketchAmount = amount;
}

void JittleAudioProcessorEditor::followShapeMatch()
{
    // The pad draws the heights straight from the parameters; automation or a preset can change
    // them without the matched shape changing, and the pad must not go on showing the old ones.
    const auto heights = sketch.pad.readHeights();
    if (heights != sketch.shownHeights)
    {
        sketch.shownHeights = heights;
        sketch.pad.repaint();
    }

    const int match = sketch.pad.findMatchingShape();
    if (match == sketch.grooveBar.matchedShape)
        return;
    sketch.grooveBar.matchedShape = match;
    sketch.grooveBar.repaint();
    sketch.pad.repaint();
}

void JittleAudioProcessorEditor::animate()
{
    // The mascot's draws, then the lightning's, then the words': the order a seed replays.
    const bool activityKick = animation.mascot.follow(
        {jittleProcessor.activityLevel.load(std::memory_order_relaxed), rawValue(ParameterIds::stop),
         rawValue(ParameterIds::repeat), rawValue(ParameterIds::scratch), rawValue(ParameterIds::liquid),
         rawValue(ParameterIds::reverse), jittleProcessor.activeSketchStep.load(std::memory_order_relaxed)});
    animation.lightning.tick(jittleProcessor.lightning.load(std::memory_order_relaxed), activityKick);
    animation.mascot.settle();

    auto figure = animation.mascot.getState();
    figure.leftEyeZap = animation.lightning.getLeftEyeZap();
    figure.rightEyeZap = animation.lightning.getRightEyeZap();
    mascot.setState(figure);

    // The window's background carries the surface of a panel at full alpha.
    const auto& bolt = animation.lightning.getBolt();
    const bool panelOn = rawValue(ParameterIds::bypass) < 0.5f;
    panel.setState({bolt.intensity, bolt.seed, bolt.kind, mascot.getBounds().toFloat(), !panelOn});
}
