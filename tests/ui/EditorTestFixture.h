#pragma once

#include "presets/PresetTestSupport.h"
#include "support/MessagePump.h"
#include "support/MouseEvents.h"
#include "support/Pictures.h"
#include "support/PopupMenus.h"
#include "ui/editor/JittleAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <memory>

// The editor's parts as a user sees them, for tests that look behind the window.
struct JittleEditorTestAccess
{
    using Editor = JittleAudioProcessorEditor;

    static PresetPill& presetPill(Editor& e) { return e.presetBar.getPill(); }
    static SectionPanel& panel(Editor& e) { return e.panel; }
    static ZappyMascot& mascot(Editor& e) { return e.mascot; }
    static OnPill& onPill(Editor& e) { return e.onPill; }
    static BoltPill& boltPill(Editor& e) { return e.boltPill; }
    static juce::Label& sketchCaption(Editor& e) { return e.sketch.caption; }
    static InitComboBox& rateBox(Editor& e) { return e.grid.rateBox; }
    static InitComboBox& modeBox(Editor& e) { return e.grid.modeBox; }
    static SketchPad& sketchPad(Editor& e) { return e.sketch.pad; }
    static GrooveBar& grooveBar(Editor& e) { return e.sketch.grooveBar; }
    static juce::Component& gridControl(Editor& e, int index) { return e.gridControl(index); }
    static juce::Label& nameLabel(Editor& e, int index)
    {
        return e.grid.nameLabels[static_cast<size_t>(index)];
    }
    static juce::Label& valueLabel(Editor& e, int index)
    {
        return e.grid.valueLabels[static_cast<size_t>(index)];
    }
    static InitSlider& mixKnob(Editor& e) { return e.output.mixKnob; }
    static InitSlider& outKnob(Editor& e) { return e.output.outKnob; }
    static juce::Label& mixNameLabel(Editor& e) { return e.output.mixNameLabel; }
    static juce::Label& outNameLabel(Editor& e) { return e.output.outNameLabel; }
    static juce::Label& mixValueLabel(Editor& e) { return e.output.mixValueLabel; }
    static juce::Label& outValueLabel(Editor& e) { return e.output.outValueLabel; }
    static BypassPill& bypassPill(Editor& e) { return e.output.bypassPill; }
    static HintPill& hintPill(Editor& e) { return e.hintPill; }
    static juce::Component* cornerResizer(Editor& e) { return e.cornerResizer.get(); }
    static juce::AlertWindow* openDialog(Editor& e) { return e.presetBar.getOpenDialog(); }
    static InitSlider& knobFor(Editor& e, const char* id) { return e.knobFor(id); }

    // Animation and hint state.
    static const MascotAnimation& mascotAnimation(Editor& e) { return e.animation.mascot; }
    static const LightningSchedule& lightning(Editor& e) { return e.animation.lightning; }
    static const HintSchedule& hints(Editor& e) { return e.hints; }

    // The control that shows a parameter (a knob or a combo box), and its value label.
    static juce::Component& controlFor(Editor& e, const juce::String& id)
    {
        if (id == ParameterIds::mix)
            return e.output.mixKnob;
        if (id == ParameterIds::gain)
            return e.output.outKnob;
        return e.gridControl(gridIndexOf(id));
    }

    static juce::Label& valueLabelFor(Editor& e, const juce::String& id)
    {
        if (id == ParameterIds::mix)
            return e.output.mixValueLabel;
        if (id == ParameterIds::gain)
            return e.output.outValueLabel;
        return e.grid.valueLabels[static_cast<size_t>(gridIndexOf(id))];
    }

    static int gridIndexOf(const juce::String& id)
    {
        for (int index = 0; index < EditorGrid::numControls; ++index)
            if (id == EditorGrid::controls[static_cast<size_t>(index)].parameterId)
                return index;
        ADD_FAILURE() << "no grid control for " << id;
        return 0;
    }
};

// The controls a user can turn, pick or reset, by parameter: every parameter with a panel name.
inline const juce::StringArray& controlParameterIds()
{
    static const juce::StringArray ids = []
    {
        juce::StringArray list;
        for (const auto& row : ParameterTable::rows)
            if (*row.panelName != '\0')
                list.add(row.id);
        return list;
    }();
    return ids;
}

// An editor on a processor whose preset folders live in a fresh temporary home.
class EditorTest : public PresetTest
{
protected:
    using Access = JittleEditorTestAccess;

    void SetUp() override
    {
        PresetTest::SetUp();
        if (HasFatalFailure())
            return;
        editor = std::make_unique<JittleAudioProcessorEditor>(*processor);
    }

    void TearDown() override
    {
        editor.reset();
        PresetTest::TearDown();
    }

    void reopenEditor()
    {
        editor.reset();
        editor = std::make_unique<JittleAudioProcessorEditor>(*processor);
    }

    // The control's value in the parameter's own units: a knob's value, or a box's choice index.
    double controlValue(const juce::String& id)
    {
        auto& control = Access::controlFor(*editor, id);
        if (auto* box = dynamic_cast<juce::ComboBox*>(&control))
            return box->getSelectedId() - 1;
        return dynamic_cast<juce::Slider&>(control).getValue();
    }

    juce::Image paintEditor() { return testing_support::paintToImage(*editor); }

    juce::File userFile(const juce::String& name) const { return userFolder().getChildFile(name + ".xml"); }

    std::unique_ptr<JittleAudioProcessorEditor> editor;
};
