#pragma once

#include "state/ParameterTable.h"

#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>

#include <array>
#include <optional>

// The URIs the plug-in reads and writes, mapped once through the host's urid:map when an instance
// is made, so that the audio thread only compares numbers.
struct Lv2Urids
{
    explicit Lv2Urids(const LV2_URID_Map& map);

    LV2_URID atomBlank, atomBool, atomDouble, atomFloat, atomInt, atomLong, atomObject, atomSequence,
        atomString, atomUrid;
    LV2_URID timePosition, timeFrame, timeSpeed, timeBar, timeBarBeat, timeBeat, timeBeatUnit,
        timeBeatsPerBar, timeBeatsPerMinute;
    LV2_URID patchSet, patchProperty, patchValue;
    LV2_URID bufMaxBlockLength;
    LV2_URID stateString, program;
    // The patch:Set property of each parameter, in host order.
    std::array<LV2_URID, ParameterTable::numParameters> parameters{};

    // The parameter a patch:Set property names; -1 for none.
    int parameterOf(LV2_URID property) const noexcept;

    // A number atom (int, long, float, double or bool) as a double; nothing for other atoms.
    std::optional<double> numberOf(const LV2_Atom* atom) const noexcept;
};
