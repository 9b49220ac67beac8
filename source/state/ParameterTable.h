#pragma once

#include "engine/EngineParams.h"
#include "engine/SketchMode.h"
#include "state/ParameterIds.h"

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

    // A row is described by what sets it apart from a 0..1 amount that reads as a percent, defaults to
    // 0, feeds nothing and belongs to presets; each of these returns the row with one attribute set.
    constexpr Row range(float from, float to, float step) const
    {
        return with(&Row::start, from).with(&Row::end, to).with(&Row::interval, step);
    }
    constexpr Row skewedAround(float centre) const { return with(&Row::skewCentre, centre); }
    constexpr Row defaultsTo(float value) const { return with(&Row::defaultValue, value); }
    constexpr Row readAs(Readout how) const { return with(&Row::readout, how); }
    constexpr Row feeds(EngineSlot engineSlot, int index = 0) const
    {
        return with(&Row::slot, engineSlot).with(&Row::slotIndex, index);
    }
    // One of `count` named choices, by index.
    constexpr Row choosing(Choices names, int count) const
    {
        return range(0.0f, static_cast<float>(count - 1), 1.0f)
            .readAs(Readout::choiceName)
            .with(&Row::kind, Kind::choice)
            .with(&Row::choices, names);
    }
    constexpr Row wholeNumbers(float from, float to) const
    {
        return range(from, to, 1.0f).readAs(Readout::wholeNumber).with(&Row::kind, Kind::integer);
    }
    constexpr Row onOff() const
    {
        return range(0.0f, 1.0f, 1.0f).readAs(Readout::none).with(&Row::kind, Kind::toggle);
    }
    constexpr Row outsidePresets() const { return with(&Row::inPresets, false); }

    template <typename Field> constexpr Row with(Field Row::*field, Field value) const
    {
        Row row = *this;
        row.*field = value;
        return row;
    }
};

namespace detail
{
constexpr Row parameter(const char* id, const char* name, const char* panelName)
{
    return {id,   name,          panelName,        Kind::floating,   0.0f, 1.0f, 0.0001f, 0.0f,
            0.0f, Choices::none, Readout::percent, EngineSlot::none, 0,    true};
}

constexpr Row amount(const char* id, const char* name, const char* panelName, float step)
{
    return parameter(id, name, panelName).range(0.0f, 1.0f, step);
}

constexpr Row effect(const char* id, const char* name, const char* panelName, jittle::Effect effect)
{
    return amount(id, name, panelName, 0.0001f).feeds(EngineSlot::effectAmount, static_cast<int>(effect));
}

constexpr Row sketchStep(const char* id, const char* name, int step)
{
    return amount(id, name, "", 0.001f).feeds(EngineSlot::sketchHeight, step);
}
} // namespace detail

inline constexpr std::array<Row, 35> rows{{
    detail::parameter(ParameterIds::rate, "Rate", "RATE")
        .choosing(Choices::rate, jittle::numRateChoices)
        .defaultsTo(1.0f)
        .feeds(EngineSlot::rate),
    detail::parameter(ParameterIds::freeMs, "Free Ms", "FREE")
        .range(10.0f, 2000.0f, 0.1f)
        .skewedAround(250.0f)
        .defaultsTo(125.0f)
        .readAs(Readout::milliseconds)
        .feeds(EngineSlot::freeStepMs),
    detail::parameter(ParameterIds::seed, "Seed", "SEED")
        .wholeNumbers(1.0f, 9999.0f)
        .defaultsTo(42.0f)
        .feeds(EngineSlot::seed),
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
    detail::amount(ParameterIds::sketch, "Sketch", "SKETCH", 0.0001f).feeds(EngineSlot::sketchAmount),
    detail::parameter(ParameterIds::sketchMode, "Sketch Mode", "MODE")
        .choosing(Choices::sketchMode, jittle::numSketchModes)
        .feeds(EngineSlot::sketchMode),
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
    detail::amount(ParameterIds::mix, "Mix", "MIX", 0.0001f).defaultsTo(1.0f),
    detail::parameter(ParameterIds::gain, "Output", "OUT")
        .range(-24.0f, 12.0f, 0.1f)
        .readAs(Readout::decibels),
    // Bypass belongs to the session, not to a sound: presets leave it alone.
    detail::parameter(ParameterIds::bypass, "Bypass", "").onOff().outsidePresets(),
}};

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
