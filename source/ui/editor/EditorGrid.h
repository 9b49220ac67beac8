#pragma once

#include "state/ParameterTable.h"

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

// Which of the palette's fills a control takes (the colours themselves live in the palette).
enum class Fill
{
    knob,  // pink
    sketch // light pink
};

// A grid cell as the editor lays it out; the parameter's table row supplies the rest.
struct Cell
{
    const char* parameterId;
    Fill fill;
    const char* mascotWord; // the word the mascot acts out while the knob is dragged; null for none
};

struct Control
{
    const char* name; // the parameter's panel name
    const char* parameterId;
    Kind kind;
    int knobIndex; // position in the editor's fourteen knobs (in host order), -1 for the two combo boxes
    Fill fill;
    const char* mascotWord;
};

inline constexpr int numControls = 16;
inline constexpr int columns = 4;

inline constexpr Fill knobFill = Fill::knob;
inline constexpr Fill sketchFill = Fill::sketch;

// The words are keys for the mascot's animation, never shown.
inline constexpr Cell cells[numControls] = {
    {ParameterIds::rate, knobFill, nullptr},       {ParameterIds::freeMs, knobFill, nullptr},
    {ParameterIds::half, knobFill, "WARP"},        {ParameterIds::repeat, knobFill, "CHAOS"},
    {ParameterIds::reverse, knobFill, "GLITCH"},   {ParameterIds::stop, knobFill, "WARP"},
    {ParameterIds::scratch, knobFill, "RING"},     {ParameterIds::gate, knobFill, "GATE"},
    {ParameterIds::pump, knobFill, "COMB"},        {ParameterIds::filter, knobFill, "FORMANT"},
    {ParameterIds::drive, knobFill, "CRUSH"},      {ParameterIds::liquid, knobFill, "RING"},
    {ParameterIds::pan, knobFill, "GRAIN"},        {ParameterIds::sketch, sketchFill, "SKETCH"},
    {ParameterIds::sketchMode, knobFill, nullptr}, {ParameterIds::seed, knobFill, nullptr},
};

namespace detail
{
constexpr Kind kindOf(std::string_view parameterId)
{
    switch (ParameterTable::rowOf(parameterId).choices)
    {
    case ParameterTable::Choices::rate:
        return Kind::rateBox;
    case ParameterTable::Choices::sketchMode:
        return Kind::modeBox;
    case ParameterTable::Choices::none:
        break;
    }
    return Kind::knob;
}

// Knobs are numbered in host order, whatever their place in the grid.
constexpr int knobIndexOf(const Cell& cell)
{
    if (kindOf(cell.parameterId) != Kind::knob)
        return -1;
    const int row = ParameterTable::indexOf(cell.parameterId);
    int index = 0;
    for (const auto& other : cells)
        if (kindOf(other.parameterId) == Kind::knob && ParameterTable::indexOf(other.parameterId) < row)
            ++index;
    return index;
}

constexpr std::array<Control, numControls> makeControls()
{
    std::array<Control, numControls> made{};
    for (size_t index = 0; index < made.size(); ++index)
    {
        const auto& cell = cells[index];
        made[index] = {ParameterTable::rowOf(cell.parameterId).panelName,
                       cell.parameterId,
                       kindOf(cell.parameterId),
                       knobIndexOf(cell),
                       cell.fill,
                       cell.mascotWord};
    }
    return made;
}

constexpr int countKnobs()
{
    int count = 0;
    for (const auto& cell : cells)
        count += kindOf(cell.parameterId) == Kind::knob ? 1 : 0;
    return count;
}
} // namespace detail

inline constexpr std::array<Control, numControls> controls = detail::makeControls();
inline constexpr int numKnobs = detail::countKnobs();

// The combo boxes' items; item ID = choice index + 1.
inline const juce::StringArray rateItems =
    ParameterTable::choiceNames(ParameterTable::rowOf(ParameterIds::rate));
inline const juce::StringArray modeItems =
    ParameterTable::choiceNames(ParameterTable::rowOf(ParameterIds::sketchMode));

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
