#pragma once

#include "processor/ParameterIds.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <string_view>

// The sixteen controls of the panel's grid and where they sit. Grid index 0 is top-left; indices
// run left to right, then down, four to a row.
namespace EditorGrid
{
enum class Kind
{
    rateBox,
    modeBox,
    knob
};

struct Control
{
    const char* name;
    const char* parameterId;
    Kind kind;
    int knobIndex; // position in the editor's fourteen knobs, -1 for the two combo boxes
    juce::uint32 fill;
};

inline constexpr int numControls = 16;
inline constexpr int numKnobs = 14;
inline constexpr int columns = 4;

inline constexpr juce::uint32 knobFill = 0xffff2ea6;   // Palette::pink
inline constexpr juce::uint32 sketchFill = 0xffff7ad1; // Palette::lightPink
inline constexpr juce::uint32 outputFill = 0xffefe8f5; // Palette::offWhite, MIX and OUT

// Knob indices follow the editor's declaration order: FREE, SEED, HALF, REPEAT, REVERSE, STOP,
// SCRATCH, GATE, PUMP, FILTER, DRIVE, LIQUID, PAN, SKETCH.
inline constexpr std::array<Control, numControls> controls{{
    {"RATE", ParameterIds::rate, Kind::rateBox, -1, knobFill},
    {"FREE", ParameterIds::freeMs, Kind::knob, 0, knobFill},
    {"HALF", ParameterIds::half, Kind::knob, 2, knobFill},
    {"REPEAT", ParameterIds::repeat, Kind::knob, 3, knobFill},
    {"REVERSE", ParameterIds::reverse, Kind::knob, 4, knobFill},
    {"STOP", ParameterIds::stop, Kind::knob, 5, knobFill},
    {"SCRATCH", ParameterIds::scratch, Kind::knob, 6, knobFill},
    {"GATE", ParameterIds::gate, Kind::knob, 7, knobFill},
    {"PUMP", ParameterIds::pump, Kind::knob, 8, knobFill},
    {"FILTER", ParameterIds::filter, Kind::knob, 9, knobFill},
    {"DRIVE", ParameterIds::drive, Kind::knob, 10, knobFill},
    {"LIQUID", ParameterIds::liquid, Kind::knob, 11, knobFill},
    {"PAN", ParameterIds::pan, Kind::knob, 12, knobFill},
    {"SKETCH", ParameterIds::sketch, Kind::knob, 13, sketchFill},
    {"MODE", ParameterIds::sketchMode, Kind::modeBox, -1, knobFill},
    {"SEED", ParameterIds::seed, Kind::knob, 1, knobFill},
}};

// The combo boxes' items; item ID = choice index + 1. They equal the parameters' choice lists.
inline const juce::StringArray rateItems{"1/4", "1/8", "1/16", "1/32", "1/2", "1/1", "FREE"};
inline const juce::StringArray modeItems{"TIME", "VOL", "FILTER"};
inline constexpr int freeRateIndex = 6; // "FREE": the step length comes from the FREE knob

// Cell geometry in the panel's design units.
inline constexpr int x0 = 8;
inline constexpr int y0 = 186;
inline constexpr int columnStep = 64;
inline constexpr int rowStep = 86;
inline constexpr int knobSize = 40;
inline constexpr int comboWidth = juce::jmin(columnStep + 10, 86);
inline constexpr int comboHeight = 22;

// Grid index of the control showing `parameterId`; -1 when no grid control shows it.
constexpr int indexOf(std::string_view parameterId)
{
    for (int index = 0; index < numControls; ++index)
        if (parameterId == controls[static_cast<size_t>(index)].parameterId)
            return index;
    return -1;
}

inline juce::Point<int> cellOrigin(int index)
{
    return {x0 + columnStep * (index % columns), y0 + rowStep * (index / columns)};
}

inline juce::Rectangle<int> nameLabelBounds(int index)
{
    const auto p = cellOrigin(index);
    return {p.x - 10, p.y, 84, 13};
}

inline juce::Rectangle<int> knobBounds(int index)
{
    const auto p = cellOrigin(index);
    return {p.x + columnStep / 2 - knobSize / 2, p.y + 15, knobSize, knobSize};
}

inline juce::Rectangle<int> comboBounds(int index)
{
    const auto p = cellOrigin(index);
    return {p.x - 5, p.y + 15 + (knobSize - comboHeight) / 2, comboWidth, comboHeight};
}

inline juce::Rectangle<int> valueLabelBounds(int index)
{
    const auto p = cellOrigin(index);
    return {p.x - 10, p.y + knobSize + 17, 84, 12};
}
} // namespace EditorGrid
