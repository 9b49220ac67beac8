/*
 * Gives editor tests a way to reach the plugin window's controls and the timer state behind them,
 * plus a gtest fixture that owns one editor. EditorParts finds components in one of two ways: by
 * type among a given parent's direct children, or by component ID anywhere below the editor. A
 * parameter's control carries the parameter ID, and its labels carry that ID plus "/name" or
 * "/value". JittleEditorTestAccess adds read access to the editor's animation and hint members.
 * EditorTest builds its editor after the preset fixture's setup and destroys it before that
 * fixture's teardown.
 */
#pragma once

#include "presets/PresetTestSupport.h"
#include "support/MessagePump.h"
#include "support/MouseEvents.h"
#include "support/Pictures.h"
#include "support/PopupMenus.h"
#include "ui/editor/JittleAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

// The editor's parts as a user sees them, found as any code outside the editor could find them: by
// their type among a parent's children, or by the parameter ID a control and its labels carry.
struct EditorParts
{
    using Editor = JittleAudioProcessorEditor;

    // Searches only the parent's direct children, in child order, and returns the first one that
    // casts to T; returns nullptr when none does.
    template <typename T> static T* findOfType(juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }

    // Unlike findOfType, a missing part throws, so the test fails with the searched type and the
    // parent's type in the message instead of dereferencing null.
    template <typename T> static T& ofType(juce::Component& parent)
    {
        if (auto* found = findOfType<T>(parent))
            return *found;
        throw std::runtime_error(std::string("no ") + typeid(T).name() + " in " + typeid(parent).name());
    }

    // The component with this ID anywhere below root.
    template <typename T> static T& withId(juce::Component& root, const juce::String& id)
    {
        // A component that has the ID but is of another type throws; the search does not go on to
        // a later match.
        if (auto* found = findWithId(root, id))
            if (auto* typed = dynamic_cast<T*>(found))
                return *typed;
        throw std::runtime_error("no " + std::string(typeid(T).name()) + " with ID " + id.toStdString());
    }

    // Depth-first and pre-order: each child is compared before its own subtree, so the first match
    // in child order wins. The root's own ID is never compared.
    static juce::Component* findWithId(juce::Component& root, const juce::String& id)
    {
        for (auto* child : root.getChildren())
        {
            if (child->getComponentID() == id)
                return child;
            if (auto* below = findWithId(*child, id))
                return below;
        }
        return nullptr;
    }

    static PresetPill& presetPill(Editor& e) { return e.getPresetBar().getPill(); }
    // The mascot, the On and bolt pills, the pad and the groove bar are looked for among the
    // section panel's children, not the editor's.
    static SectionPanel& panel(Editor& e) { return ofType<SectionPanel>(e); }
    static ZappyMascot& mascot(Editor& e) { return ofType<ZappyMascot>(panel(e)); }
    static OnPill& onPill(Editor& e) { return ofType<OnPill>(panel(e)); }
    static BoltPill& boltPill(Editor& e) { return ofType<BoltPill>(panel(e)); }
    static juce::Label& sketchCaption(Editor& e) { return withId<juce::Label>(e, "sketchCaption"); }
    static InitComboBox& rateBox(Editor& e) { return withId<InitComboBox>(e, ParameterIds::rate); }
    static InitComboBox& modeBox(Editor& e) { return withId<InitComboBox>(e, ParameterIds::sketchMode); }
    static SketchPad& sketchPad(Editor& e) { return ofType<SketchPad>(panel(e)); }
    static GrooveBar& grooveBar(Editor& e) { return ofType<GrooveBar>(panel(e)); }
    // index selects a row of EditorGrid::controls, and that row's parameter ID names both the
    // control and its labels.
    static juce::Component& gridControl(Editor& e, int index) { return controlFor(e, gridId(index)); }
    static juce::Label& nameLabel(Editor& e, int index)
    {
        return withId<juce::Label>(e, gridId(index) + "/name");
    }
    static juce::Label& valueLabel(Editor& e, int index) { return valueLabelFor(e, gridId(index)); }
    static InitSlider& mixKnob(Editor& e) { return knobFor(e, ParameterIds::mix); }
    static InitSlider& outKnob(Editor& e) { return knobFor(e, ParameterIds::gain); }
    static juce::Label& mixNameLabel(Editor& e)
    {
        return withId<juce::Label>(e, juce::String(ParameterIds::mix) + "/name");
    }
    static juce::Label& outNameLabel(Editor& e)
    {
        return withId<juce::Label>(e, juce::String(ParameterIds::gain) + "/name");
    }
    static juce::Label& mixValueLabel(Editor& e) { return valueLabelFor(e, ParameterIds::mix); }
    static juce::Label& outValueLabel(Editor& e) { return valueLabelFor(e, ParameterIds::gain); }
    static BypassPill& bypassPill(Editor& e) { return ofType<BypassPill>(e); }
    static HintPill& hintPill(Editor& e) { return ofType<HintPill>(e); }
    // Returns nullptr instead of throwing, so a test can ask whether the editor has a corner
    // resizer at all.
    static juce::Component* cornerResizer(Editor& e) { return findOfType<juce::ResizableCornerComponent>(e); }
    static juce::AlertWindow* openDialog(Editor& e) { return e.getPresetBar().getOpenDialog(); }
    static InitSlider& knobFor(Editor& e, const juce::String& id) { return withId<InitSlider>(e, id); }

    // The control that shows a parameter (a knob or a combo box), and its value label.
    static juce::Component& controlFor(Editor& e, const juce::String& id)
    {
        return withId<juce::Component>(e, id);
    }
    static juce::Label& valueLabelFor(Editor& e, const juce::String& id)
    {
        return withId<juce::Label>(e, id + "/value");
    }

    static juce::String gridId(int index)
    {
        return EditorGrid::controls[static_cast<size_t>(index)].parameterId;
    }

    // Linear search of the grid by parameter ID. On no match it records a non-fatal gtest failure
    // and returns 0, so the test carries on with the first grid control.
    static int gridIndexOf(const juce::String& id)
    {
        for (int index = 0; index < EditorGrid::numControls; ++index)
            if (id == EditorGrid::controls[static_cast<size_t>(index)].parameterId)
                return index;
        ADD_FAILURE() << "no grid control for " << id;
        return 0;
    }
};

// What a test cannot see from outside the window: the timer's animation and hint state.
struct JittleEditorTestAccess : EditorParts
{
    // Reads the editor's animation and hint members directly, since no component exposes them.
    static const MascotAnimation& mascotAnimation(Editor& e) { return e.animation.mascot; }
    static const LightningSchedule& lightning(Editor& e) { return e.animation.lightning; }
    static const HintSchedule& hints(Editor& e) { return e.hints; }
};

// The controls a user can turn, pick or reset, by parameter: every parameter with a panel name.
inline const juce::StringArray& controlParameterIds()
{
    // Built once, on the first call, as a function-local static, and kept in ParameterTable order.
    // A row counts when the first character of its panel name is not the terminator.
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
        // After a fatal failure in the preset setup, the editor is not built and stays null.
        if (HasFatalFailure())
            return;
        editor = std::make_unique<JittleAudioProcessorEditor>(*processor);
    }

    void TearDown() override
    {
        // The editor is destroyed before the preset teardown runs, so it never outlives the
        // processor it was built on.
        editor.reset();
        PresetTest::TearDown();
    }

    void reopenEditor()
    {
        // The old editor is gone before the new one is built, so two editors never exist at once;
        // the new one starts with fresh animation and hint state.
        editor.reset();
        editor = std::make_unique<JittleAudioProcessorEditor>(*processor);
    }

    // The control's value in the parameter's own units: a knob's value, or a box's choice index.
    double controlValue(const juce::String& id)
    {
        auto& control = Access::controlFor(*editor, id);
        // Combo box item IDs are the choice index plus 1, because JUCE keeps ID 0 for no
        // selection. For example, the third choice has ID 3 and reads back as 2.
        if (auto* box = dynamic_cast<juce::ComboBox*>(&control))
            return box->getSelectedId() - 1;
        // Any control that is not a combo box is taken as a slider; the reference dynamic_cast
        // throws std::bad_cast if it is neither.
        return dynamic_cast<juce::Slider&>(control).getValue();
    }

    juce::Image paintEditor() { return testing_support::paintToImage(*editor); }

    juce::File userFile(const juce::String& name) const { return userFolder().getChildFile(name + ".xml"); }

    std::unique_ptr<JittleAudioProcessorEditor> editor;
};
