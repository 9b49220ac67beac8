#pragma once

#include "ui/components/InitComboBox.h"
#include "ui/components/InitSlider.h"
#include "ui/editor/EditorGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The panel's controls in the grid's order (EditorGrid): the RATE and MODE boxes, the sixteen knobs,
// and the name and value label of each.
struct ControlGrid
{
    InitComboBox rateBox;
    InitComboBox modeBox;
    std::array<InitSlider, EditorGrid::numKnobs> knobs; // FREE, SEED, HALF, ... PAN, SKETCH
    std::array<juce::Label, EditorGrid::numControls> nameLabels;
    std::array<juce::Label, EditorGrid::numControls> valueLabels;

    // The control at a grid index, and the knob there (nullptr for a box).
    juce::Component& control(int index)
    {
        const auto& entry = EditorGrid::controls[static_cast<size_t>(index)];
        switch (entry.kind)
        {
        case EditorGrid::Kind::rateBox:
            return rateBox;
        case EditorGrid::Kind::modeBox:
            return modeBox;
        case EditorGrid::Kind::knob:
            break;
        }
        return knobs[static_cast<size_t>(entry.knobIndex)];
    }

    InitSlider* knob(int index)
    {
        const auto& entry = EditorGrid::controls[static_cast<size_t>(index)];
        return entry.kind == EditorGrid::Kind::knob ? &knobs[static_cast<size_t>(entry.knobIndex)] : nullptr;
    }
};
