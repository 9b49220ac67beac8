#pragma once

#include "lv2/Lv2PlayHead.h"
#include "lv2/Lv2Urids.h"

#include <lv2/atom/atom.h>

#include <optional>

// What the plug-in reads from the events of its control input: a time:Position, and a patch:Set of
// a parameter (in its own units), which hosts that knew the parameters as properties send.
namespace Lv2AtomEvents
{
std::optional<Lv2Position> positionIn(const LV2_Atom& atom, const Lv2Urids& urids) noexcept;

struct ParameterChange
{
    int parameterIndex;
    float value;
};
std::optional<ParameterChange> parameterChangeIn(const LV2_Atom& atom, const Lv2Urids& urids) noexcept;
} // namespace Lv2AtomEvents
