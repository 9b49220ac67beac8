#pragma once

#include "engine/EngineParams.h"
#include "engine/SketchMode.h"
#include "processor/ParameterIds.h"

#include <array>
#include <string_view>

// Every parameter of the plug-in, described once, in host order: the layout, the ID lists, the
// audio callback's raw values and snapshot, the editor's grid and readouts and the tools are all
// built from these rows. Hosts address parameters by their place in this order and projects and
// presets by their IDs, so rows are only ever added at the end.
namespace ParameterTable
{
enum class Kind
{
    choice,
    floating,
    integer,
    toggle
};

// The list of names a choice offers.
enum class Choices
{
    none,
    rate,
    sketchMode
};

// How the editor writes a value in the parameter's own units.
enum class Readout
{
    percent,      // 0..1 as whole percent
    milliseconds, // whole milliseconds
    wholeNumber,  // cut towards zero, never rounded up
    decibels,     // one decimal
    choiceName,
    none
};

// Where the value goes in the engine's parameter snapshot.
enum class EngineSlot
{
    none, // read by the processor itself (MIX, OUT, bypass)
    rate,
    freeStepMs,
    seed,
    effectAmount, // slotIndex: the jittle::Effect
    sketchAmount,
    sketchMode,
    sketchHeight // slotIndex: the sketch step
};

struct Row
{
    const char* id;
    const char* name;      // as hosts show it
    const char* panelName; // as the editor labels its control, empty where it has none
    Kind kind;
    float start, end, interval;
    float skewCentre; // the value at mid-travel of a skewed range; 0 for a linear one
    float defaultValue;
    Choices choices;
    Readout readout;
    EngineSlot slot;
    int slotIndex;
    bool inPresets; // a preset load sets it and the preset comparison covers it
};

namespace detail
{
constexpr Row amount(const char* id, const char* name, const char* panelName, EngineSlot slot, int slotIndex,
                     float interval, float defaultValue)
{
    return {id,   name,         panelName,     Kind::floating,   0.0f, 1.0f,      interval,
            0.0f, defaultValue, Choices::none, Readout::percent, slot, slotIndex, true};
}

constexpr Row effect(const char* id, const char* name, const char* panelName, jittle::Effect effect)
{
    return amount(id, name, panelName, EngineSlot::effectAmount, static_cast<int>(effect), 0.0001f, 0.0f);
}

constexpr Row sketchStep(const char* id, const char* name, int step)
{
    return amount(id, name, "", EngineSlot::sketchHeight, step, 0.001f, 0.0f);
}
} // namespace detail

// clang-format off
inline constexpr std::array<Row, 35> rows{{
    {ParameterIds::rate, "Rate", "RATE", Kind::choice, 0.0f, float(jittle::numRateChoices - 1), 1.0f,
     0.0f, 1.0f, Choices::rate, Readout::choiceName, EngineSlot::rate, 0, true},
    {ParameterIds::freeMs, "Free Ms", "FREE", Kind::floating, 10.0f, 2000.0f, 0.1f, 250.0f, 125.0f,
     Choices::none, Readout::milliseconds, EngineSlot::freeStepMs, 0, true},
    {ParameterIds::seed, "Seed", "SEED", Kind::integer, 1.0f, 9999.0f, 1.0f, 0.0f, 42.0f,
     Choices::none, Readout::wholeNumber, EngineSlot::seed, 0, true},
    detail::effect(ParameterIds::half, "Half", "HALF", jittle::Effect::half),
    detail::effect(ParameterIds::repeat, "Repeat", "REPEAT", jittle::Effect::repeat),
    detail::effect(ParameterIds::reverse, "Reverse", "REVERSE", jittle::Effect::reverse),
    detail::effect(ParameterIds::stop, "Stop", "STOP", jittle::Effect::stop),
    detail::effect(ParameterIds::scratch, "Scratch", "SCRATCH", jittle::Effect::scratch),
    detail::effect(ParameterIds::gate, "Gate", "GATE", jittle::Effect::gate),
    detail::effect(ParameterIds::pump, "Pump", "PUMP", jittle::Effect::pump),
    detail::effect(ParameterIds::filter, "Filter", "FILTER", jittle::Effect::filter),
    detail::effect(ParameterIds::drive, "Drive", "DRIVE", jittle::Effect::drive),
    detail::effect(ParameterIds::liquid, "Liquid", "LIQUID", jittle::Effect::liquid),
    detail::effect(ParameterIds::pan, "Pan", "PAN", jittle::Effect::pan),
    detail::amount(ParameterIds::sketch, "Sketch", "SKETCH", EngineSlot::sketchAmount, 0, 0.0001f, 0.0f),
    {ParameterIds::sketchMode, "Sketch Mode", "MODE", Kind::choice, 0.0f, float(jittle::numSketchModes - 1), 1.0f,
     0.0f, 0.0f, Choices::sketchMode, Readout::choiceName, EngineSlot::sketchMode, 0, true},
    detail::sketchStep("st_sk0", "Sketch 1", 0),
    detail::sketchStep("st_sk1", "Sketch 2", 1),
    detail::sketchStep("st_sk2", "Sketch 3", 2),
    detail::sketchStep("st_sk3", "Sketch 4", 3),
    detail::sketchStep("st_sk4", "Sketch 5", 4),
    detail::sketchStep("st_sk5", "Sketch 6", 5),
    detail::sketchStep("st_sk6", "Sketch 7", 6),
    detail::sketchStep("st_sk7", "Sketch 8", 7),
    detail::sketchStep("st_sk8", "Sketch 9", 8),
    detail::sketchStep("st_sk9", "Sketch 10", 9),
    detail::sketchStep("st_sk10", "Sketch 11", 10),
    detail::sketchStep("st_sk11", "Sketch 12", 11),
    detail::sketchStep("st_sk12", "Sketch 13", 12),
    detail::sketchStep("st_sk13", "Sketch 14", 13),
    detail::sketchStep("st_sk14", "Sketch 15", 14),
    detail::sketchStep("st_sk15", "Sketch 16", 15),
    detail::amount(ParameterIds::mix, "Mix", "MIX", EngineSlot::none, 0, 0.0001f, 1.0f),
    {ParameterIds::gain, "Output", "OUT", Kind::floating, -24.0f, 12.0f, 0.1f, 0.0f, 0.0f,
     Choices::none, Readout::decibels, EngineSlot::none, 0, true},
    // Bypass belongs to the session, not to a sound: presets leave it alone.
    {ParameterIds::bypass, "Bypass", "", Kind::toggle, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f,
     Choices::none, Readout::none, EngineSlot::none, 0, false},
}};
// clang-format on

inline constexpr int numParameters = static_cast<int>(rows.size());

// The row's place in host order; -1 for an ID no row has.
constexpr int indexOf(std::string_view id)
{
    for (int index = 0; index < numParameters; ++index)
        if (id == rows[static_cast<size_t>(index)].id)
            return index;
    return -1;
}

// The row of an ID that must exist (a compile-time error in a constant expression otherwise).
constexpr const Row& rowOf(std::string_view id)
{
    return rows.at(static_cast<size_t>(indexOf(id)));
}

// The row feeding an engine slot; -1 when none does.
constexpr int indexOfSlot(EngineSlot slot, int slotIndex = 0)
{
    for (int index = 0; index < numParameters; ++index)
        if (rows[static_cast<size_t>(index)].slot == slot &&
            rows[static_cast<size_t>(index)].slotIndex == slotIndex)
            return index;
    return -1;
}

constexpr const Row& rowOf(jittle::Effect effect)
{
    return rows.at(static_cast<size_t>(indexOfSlot(EngineSlot::effectAmount, static_cast<int>(effect))));
}

// The effect amounts' IDs, by jittle::Effect.
inline constexpr std::array<const char*, jittle::numEffects> effectIds = []
{
    std::array<const char*, jittle::numEffects> ids{};
    for (int effect = 0; effect < jittle::numEffects; ++effect)
        ids[static_cast<size_t>(effect)] = rowOf(static_cast<jittle::Effect>(effect)).id;
    return ids;
}();

// The names a choice row offers, in stored order; empty for other rows.
juce::StringArray choiceNames(const Row& row);
} // namespace ParameterTable
