/*
 * Builds the editor: the looks, the panel and mascot, the two pills, the sixteen grid controls
 * with their labels, the sketch pad, the output knobs and the parameter attachments, then sizes
 * the window. The constructor's order carries rules: boxes get their items before their
 * attachments, factory presets exist before the bar lists them and reset values are read, and
 * caching is attached only once every panel child exists. The destructor stops the timer, closes
 * dialogs and menus drawn with the editor's look, and detaches the looks from the mode box and the
 * window.
 */
#include "ui/editor/JittleAudioProcessorEditor.h"

#include "ui/components/Fonts.h"
#include "ui/components/Palette.h"
#include "ui/components/PixelAlignedCache.h"

#include <cmath>

JittleAudioProcessorEditor::JittleAudioProcessorEditor(JittleAudioProcessor& p)
    : juce::AudioProcessorEditor(p), jittleProcessor(p), presetBar(p.presets, *this, looks.gremlin)
{
    setLookAndFeel(&looks.gremlin);
    setOpaque(true);

    addAndMakeVisible(panel);
    // The mascot is a child of the panel, so it lies inside the panel's bounds.
    panel.addAndMakeVisible(mascot);

    // Neither pill toggles itself: the on pill follows the bypass parameter, the bolt pill the
    // processor's lightning flag.
    onPill.colour = Palette::cyan;
    // With self-toggling off, a click only calls onClick; what the pill shows comes from
    // elsewhere.
    onPill.setClickingTogglesState(false);
    onPill.onClick = [this] { toggleBypass(); };
    panel.addAndMakeVisible(onPill);

    boltPill.colour = Palette::cyan;
    boltPill.setClickingTogglesState(false);
    // The bolt pill starts out showing the flag's present value.
    boltPill.setToggleState(jittleProcessor.lightning.load(), juce::dontSendNotification);
    boltPill.onClick = [this] { toggleLightning(); };
    panel.addAndMakeVisible(boltPill);

    for (int index = 0; index < EditorGrid::numControls; ++index)
    {
        const auto& control = EditorGrid::controls[static_cast<size_t>(index)];
        auto& nameLabel = grid.nameLabels[static_cast<size_t>(index)];
        auto& valueLabel = grid.valueLabels[static_cast<size_t>(index)];
        // Sketch-fill controls take light pink, every other control pink.
        const juce::Colour fill =
            control.fill == EditorGrid::Fill::sketch ? Palette::lightPink : Palette::pink;
        switch (control.kind)
        {
        case EditorGrid::Kind::rateBox:
            setUpComboBox(grid.rateBox, EditorGrid::rateItems, fill, nameLabel, control.name, valueLabel,
                          panel);
            break;
        case EditorGrid::Kind::modeBox:
            setUpComboBox(grid.modeBox, EditorGrid::modeItems, fill, nameLabel, control.name, valueLabel,
                          panel);
            // The mode box gets its own look, which the destructor detaches again before the looks
            // go.
            grid.modeBox.setColour(juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
            grid.modeBox.setLookAndFeel(&looks.underline);
            break;
        case EditorGrid::Kind::knob:
            setUpKnob(grid.knobs[static_cast<size_t>(control.knobIndex)], fill, control.parameterId,
                      nameLabel, control.name, valueLabel, panel);
            break;
        }
    }

    sketch.pad.barColour = Palette::pink;
    sketch.pad.barTopColour = Palette::lightPink;
    panel.addAndMakeVisible(sketch.pad);

    sketch.grooveBar.arrowColour = Palette::lightPink;
    // The groove bar receives the pad's matching shape once here, at construction.
    sketch.grooveBar.matchedShape = sketch.pad.findMatchingShape();
    panel.addAndMakeVisible(sketch.grooveBar);

    // The literal holds the UTF-8 bytes of an em dash, hence fromUTF8.
    sketch.caption.setText(juce::String::fromUTF8("SKETCH PAD \xe2\x80\x94 draw the bar"),
                           juce::dontSendNotification);
    sketch.caption.setJustificationType(juce::Justification::centredLeft);
    sketch.caption.setFont(makeFont(9.5f, juce::Font::bold));
    sketch.caption.setColour(juce::Label::textColourId, Palette::captionText);
    panel.addAndMakeVisible(sketch.caption);

    // MIX and OUT sit below the panel, on the editor itself.
    const juce::Colour outputFill = Palette::offWhite; // MIX and OUT
    // The output knobs and their labels are children of the editor, not of the panel.
    setUpKnob(output.mixKnob, outputFill, ParameterIds::mix, output.mixNameLabel, "MIX", output.mixValueLabel,
              *this);
    setUpKnob(output.outKnob, outputFill, ParameterIds::gain, output.outNameLabel, "OUT",
              output.outValueLabel, *this);

    addAndMakeVisible(output.bypassPill);
    addAndMakeVisible(hintPill);
    // Runs after every control and label exists, since it sets IDs on all of them.
    nameComponents();

    // The boxes hold their items already, so the attachments select the right one at once.
    auto& apvts = jittleProcessor.apvts;
    // getParameter is dereferenced directly, so each of these IDs must exist in the parameter
    // tree.
    ties.rate = std::make_unique<ChoiceBoxAttachment>(*apvts.getParameter(ParameterIds::rate), grid.rateBox);
    ties.mode =
        std::make_unique<ChoiceBoxAttachment>(*apvts.getParameter(ParameterIds::sketchMode), grid.modeBox);
    ties.bypass =
        std::make_unique<SwitchAttachment>(*apvts.getParameter(ParameterIds::bypass), output.bypassPill);

    // Factory presets are ensured before the bar lists them and before reset values read preset
    // values.
    jittleProcessor.presets.ensureFactoryPresets();
    presetBar.refreshList();
    // Each preset change re-reads the values that a double-click resets to.
    presetBar.onPresetChanged = [this] { refreshResetValues(); };
    addAndMakeVisible(presetBar.getPill());

    presetBar.refreshDisplay();
    refreshResetValues();
    installResetMenus();
    installMascotWords();
    installHintTriggers();
    updateValueLabels();

    // Everything in the panel but the mascot changes only when touched, while a bolt repaints the
    // whole panel on every frame it shows: those components are copied from their last picture.
    for (auto* child : panel.getChildren())
        if (child != &mascot)
            PixelAlignedCache::attachTo(*child);

    // The 30 Hz timer is what drives the mascot's state; sizing comes last because setSize lays
    // out children that must already exist.
    startTimerHz(30);
    applyInitialSize();
}

// Each control carries its parameter's ID, and its labels that ID with "/name" and "/value", so that
// they can be found by what they set (findChildWithID) rather than by where the editor keeps them.
void JittleAudioProcessorEditor::nameComponents()
{
    // Gives a control its parameter ID and its two labels that ID with a suffix.
    const auto name = [](juce::Component& control, juce::Label& nameLabel, juce::Label& valueLabel,
                         const juce::String& parameterId)
    {
        control.setComponentID(parameterId);
        nameLabel.setComponentID(parameterId + "/name");
        valueLabel.setComponentID(parameterId + "/value");
    };
    for (int index = 0; index < EditorGrid::numControls; ++index)
        name(grid.control(index), grid.nameLabels[static_cast<size_t>(index)],
             grid.valueLabels[static_cast<size_t>(index)],
             EditorGrid::controls[static_cast<size_t>(index)].parameterId);
    // The output knobs are named the same way, with their own parameter IDs.
    name(output.mixKnob, output.mixNameLabel, output.mixValueLabel, ParameterIds::mix);
    name(output.outKnob, output.outNameLabel, output.outValueLabel, ParameterIds::gain);
    // The caption has no parameter, so it gets a fixed ID.
    sketch.caption.setComponentID("sketchCaption");
}

JittleAudioProcessorEditor::~JittleAudioProcessorEditor()
{
    // Stopped first so no tick runs while the editor is being torn down.
    stopTimer();
    presetBar.closeOpenDialog();
    closeOwnMenus();
    // The mode box and the window let go of the looks they were given during construction.
    grid.modeBox.setLookAndFeel(nullptr);
    setLookAndFeel(nullptr);
}

void JittleAudioProcessorEditor::applyInitialSize()
{
    // A stored scale that is not a number or lies outside the range opens the nearest legal size.
    const float stored = jittleProcessor.uiScale.load();
    // A NaN or infinite stored scale opens at the standard scale; a finite one outside the range
    // is clamped, e.g. one above maxScale opens at maxScale.
    const float s0 =
        std::isfinite(stored) ? juce::jlimit(minScale, maxScale, stored) : float(WindowScale::standard);

    setResizable(true, false);
    // A fixed aspect ratio keeps every size a uniform scale of the design size.
    getConstrainer()->setFixedAspectRatio(static_cast<double>(designWidth) / designHeight);
    // The resize limits are the design size at the minimum and maximum scales, rounded to whole
    // pixels.
    setResizeLimits(juce::roundToInt(minScale * designWidth), juce::roundToInt(minScale * designHeight),
                    juce::roundToInt(maxScale * designWidth), juce::roundToInt(maxScale * designHeight));

    // The corner resizer shares the editor's constrainer, so dragging it obeys the same ratio and
    // limits.
    cornerResizer = std::make_unique<juce::ResizableCornerComponent>(this, getConstrainer());
    addAndMakeVisible(*cornerResizer);
    // Kept on top so panel children never cover the resize corner.
    cornerResizer->setAlwaysOnTop(true);

    // The initial size is the design size times the chosen scale.
    setSize(juce::roundToInt(s0 * designWidth), juce::roundToInt(s0 * designHeight));
}

void JittleAudioProcessorEditor::setUpLabels(juce::Label& nameLabel, const juce::String& name,
                                             juce::Label& valueLabel, juce::Component& parent)
{
    // The name label is bold and centred; the value label below gets no text here.
    nameLabel.setText(name, juce::dontSendNotification);
    nameLabel.setJustificationType(juce::Justification::centred);
    nameLabel.setFont(makeFont(10.0f, juce::Font::bold));
    parent.addAndMakeVisible(nameLabel);

    valueLabel.setJustificationType(juce::Justification::centred);
    valueLabel.setFont(makeFont(9.5f, juce::Font::plain));
    valueLabel.setColour(juce::Label::textColourId, Palette::greyViolet);
    parent.addAndMakeVisible(valueLabel);
}

void JittleAudioProcessorEditor::setUpKnob(InitSlider& knob, juce::Colour fill,
                                           const juce::String& parameterId, juce::Label& nameLabel,
                                           const juce::String& name, juce::Label& valueLabel,
                                           juce::Component& parent)
{
    knob.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    knob.setColour(juce::Slider::rotarySliderFillColourId, fill);
    parent.addAndMakeVisible(knob);
    // Each attachment is kept alive in ties.knobs for the editor's lifetime; the parameter ID must
    // exist, as it is dereferenced.
    ties.knobs.push_back(
        std::make_unique<KnobAttachment>(*jittleProcessor.apvts.getParameter(parameterId), knob));
    setUpLabels(nameLabel, name, valueLabel, parent);
}

void JittleAudioProcessorEditor::setUpComboBox(InitComboBox& box, const juce::StringArray& items,
                                               juce::Colour fill, juce::Label& nameLabel,
                                               const juce::String& name, juce::Label& valueLabel,
                                               juce::Component& parent)
{
    // Item IDs start at 1, matching the grid's rule of item ID = choice index + 1.
    box.addItemList(items, 1);
    box.setColour(juce::ComboBox::outlineColourId, fill.withAlpha(0.45f));
    box.setColour(juce::ComboBox::arrowColourId, fill);
    parent.addAndMakeVisible(box);
    setUpLabels(nameLabel, name, valueLabel, parent);
}

InitSlider& JittleAudioProcessorEditor::knobFor(const char* parameterId)
{
    // Expects parameterId to name a knob in the grid; for a box, grid.knob returns nullptr.
    return *grid.knob(EditorGrid::indexOf(parameterId));
}

std::array<JittleAudioProcessorEditor::KnobBinding, EditorGrid::numKnobs + 2>
JittleAudioProcessorEditor::allKnobs()
{
    // Fills exactly numKnobs + 2 slots: the grid knobs in grid order, then MIX, then OUT.
    std::array<KnobBinding, EditorGrid::numKnobs + 2> bindings{};
    size_t next = 0;
    for (const auto& control : EditorGrid::controls)
        if (control.kind == EditorGrid::Kind::knob)
            bindings[next++] = {&grid.knobs[static_cast<size_t>(control.knobIndex)], control.parameterId};
    bindings[next++] = {&output.mixKnob, ParameterIds::mix};
    bindings[next] = {&output.outKnob, ParameterIds::gain};
    return bindings;
}

void JittleAudioProcessorEditor::closeOwnMenus()
{
    // Every menu opened from this window (preset, INIT, pad tools, shapes) is drawn with its look;
    // such a menu closes with the window, dismissed, instead of outliving the look it is drawn with.
    // The windows are collected first: ending one modal state reorders the desktop.
    auto& desktop = juce::Desktop::getInstance();
    // SafePointers, because ending one modal state can delete other windows before the loop
    // reaches them.
    juce::Array<SafePointer<juce::Component>> menus;
    // Only desktop windows whose look is the editor's gremlin look are collected.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i);
            window != nullptr && &window->getLookAndFeel() == &looks.gremlin)
            menus.add(window);

    for (auto& menu : menus)
    {
        // A window already deleted by an earlier dismissal is skipped.
        if (menu == nullptr)
            continue;
        // The look is detached before the modal state ends, so the menu no longer refers to it.
        menu->setLookAndFeel(nullptr);
        if (menu->isCurrentlyModal(false))
            menu->exitModalState(0);
    }
}
