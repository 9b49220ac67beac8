/*
 * Checks the editor's static grid table against the parameter table and the processor. Each
 * control's kind must match its parameter's kind, and knob indices must cover 0 to numKnobs - 1
 * once each. Every parameter with a panel name must have exactly one control, with MIX and gain
 * counted as the two below the panel. The rate and mode combo boxes must list exactly the items of
 * their choice parameters.
 */
#include "processor/FiniteValueParameter.h"
#include "processor/JittleAudioProcessor.h"
#include "ui/editor/EditorGrid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// Any kind other than knob counts as a combo box, so every non-knob control is held to the
// choice-parameter rules below.
bool isComboBox(const EditorGrid::Control& control)
{
    return control.kind != EditorGrid::Kind::knob;
}
} // namespace

// Each of the editor's knobs belongs to one grid cell, and the combo boxes are the choices.
TEST(EditorGrid, EveryKnobServesOneCellAndEveryChoiceIsAComboBox)
{
    std::set<int> knobIndices;
    for (const auto& control : EditorGrid::controls)
    {
        SCOPED_TRACE(control.parameterId);
        const auto& row = ParameterTable::rowOf(control.parameterId);
        EXPECT_EQ(isComboBox(control), row.kind == ParameterTable::Kind::choice);
        if (isComboBox(control))
        {
            // A combo box takes no knob, so -1 marks that it has none.
            EXPECT_EQ(control.knobIndex, -1);
            continue;
        }
        EXPECT_GE(control.knobIndex, 0);
        EXPECT_LT(control.knobIndex, EditorGrid::numKnobs);
        EXPECT_TRUE(knobIndices.insert(control.knobIndex).second)
            << "knob " << control.knobIndex << " used twice";
    }
    // With every insert above required to be new, an equal count means the indices fill 0 to
    // numKnobs - 1 with no gap.
    EXPECT_EQ(static_cast<int>(knobIndices.size()), EditorGrid::numKnobs);
}

// A parameter with a panel name has a control: in the grid, or MIX and OUT below the panel.
TEST(EditorGrid, EveryPanelParameterHasAControl)
{
    // MIX and gain start in the set, so a grid control for either fails its insert as shown twice.
    std::set<std::string> shown{ParameterIds::mix, ParameterIds::gain};
    for (const auto& control : EditorGrid::controls)
        EXPECT_TRUE(shown.insert(control.parameterId).second) << control.parameterId << " shown twice";

    std::set<std::string> named;
    for (const auto& row : ParameterTable::rows)
        if (*row.panelName != '\0')
            named.insert(row.id);
    EXPECT_EQ(shown, named);
}

TEST(EditorGrid, ComboBoxItemsAreTheParametersChoices)
{
    JittleAudioProcessor processor;
    const struct
    {
        const char* id;
        const juce::StringArray& items;
    } rows[] = {{ParameterIds::rate, EditorGrid::rateItems},
                {ParameterIds::sketchMode, EditorGrid::modeItems}};
    for (const auto& row : rows)
    {
        auto* choice = parameterOfKind<juce::AudioParameterChoice>(processor.apvts.getParameter(row.id));
        ASSERT_NE(choice, nullptr) << row.id;
        EXPECT_EQ(row.items, choice->choices) << row.id;
    }
}
