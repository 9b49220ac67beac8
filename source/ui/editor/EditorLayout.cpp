/*
 * Lays out the editor at one scale derived from the window width. resized computes the scale,
 * stores it in the processor, and places every child in design units. It then gives all children
 * except the corner resizer the same scale transform, so the whole picture grows together. The
 * resizer is placed last in real pixels at the bottom-right corner. layoutPanel and layoutGrid
 * continue the layout for the panel's contents and for each grid control.
 */
#include "ui/editor/JittleAudioProcessorEditor.h"

namespace
{
constexpr int cornerSize = 16; // real pixels: the corner is the one thing that does not scale
} // namespace

void JittleAudioProcessorEditor::paint(juce::Graphics& g)
{
    background.paint(g, {getWidth(), getHeight()}, scale);
}

void JittleAudioProcessorEditor::resized()
{
    // The scale is width over designWidth, clamped to the range from minScale to maxScale. For
    // example, a window twice designWidth wide gives 2, unless maxScale is lower.
    scale =
        juce::jlimit(minScale, maxScale, static_cast<float>(getWidth()) / static_cast<float>(designWidth));
    // Publishes the scale to the processor; the previous value returned by exchange is not used.
    jittleProcessor.uiScale.exchange(scale);

    // Everything below is in design units; one transform per child scales the whole picture.
    presetBar.getPill().setBounds(174, 16, 210, 24);
    panel.setBounds(14, 58, 530, 536);
    layoutPanel();

    output.mixNameLabel.setBounds(149, 614, 90, 12);
    output.mixKnob.setBounds(170, 626, 48, 48);
    output.mixValueLabel.setBounds(149, 674, 90, 12);
    output.outNameLabel.setBounds(319, 614, 90, 12);
    output.outKnob.setBounds(340, 626, 48, 48);
    output.outValueLabel.setBounds(319, 674, 90, 12);
    output.bypassPill.setBounds(440, 637, 84, 26);

    hintPill.setBounds(59, 216, 440, 24);
    // Raises the hint pill above its siblings without taking keyboard focus, so it is drawn over
    // the panel.
    hintPill.toFront(false);

    const auto transform = juce::AffineTransform::scale(scale);
    // The hint pill, the panel and every other child share this one transform. The resizer is
    // skipped so it stays cornerSize real pixels.
    for (auto* child : getChildren())
        if (child != cornerResizer.get())
            child->setTransform(transform);

    // The resizer may not exist, so it is only placed when present.
    if (cornerResizer != nullptr)
        cornerResizer->setBounds(getWidth() - cornerSize, getHeight() - cornerSize, cornerSize, cornerSize);
}

void JittleAudioProcessorEditor::layoutPanel()
{
    // The pills are placed before setPillCutouts reads their bounds; each cutout is the pill's
    // bounds shrunk by one unit on every side.
    onPill.setBounds(468, 10, 50, 20);
    boltPill.setBounds(432, 10, 30, 20);

    // The panel's lightning leaves the two pills readable.
    panel.setPillCutouts(
        {onPill.getBounds().toFloat().reduced(1.0f), boltPill.getBounds().toFloat().reduced(1.0f)});

    mascot.setBounds(193, 32, 144, 144);
    sketch.caption.setBounds(266, 248, 138, 11);
    sketch.grooveBar.setBounds(408, 244, 108, 16);
    sketch.pad.setBounds(266, 263, 250, 250);
    layoutGrid();
}

void JittleAudioProcessorEditor::layoutGrid()
{
    // Each grid control gets its bounds by index. Combo boxes use the combo layout, and every
    // other control uses the knob layout.
    for (int index = 0; index < EditorGrid::numControls; ++index)
    {
        auto& control = grid.control(index);
        const bool isComboBox = dynamic_cast<juce::ComboBox*>(&control) != nullptr;
        grid.nameLabels[static_cast<size_t>(index)].setBounds(EditorGrid::nameLabelBounds(index));
        control.setBounds(isComboBox ? EditorGrid::comboBounds(index) : EditorGrid::knobBounds(index));
        grid.valueLabels[static_cast<size_t>(index)].setBounds(EditorGrid::valueLabelBounds(index));
    }
}
