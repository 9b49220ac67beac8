/*
 * Builds ID lists from ParameterTable's rows, in row order. Each list is made once, on first use,
 * and kept in a function-local static.
 */
#include "state/ParameterIds.h"

#include "state/ParameterTable.h"

namespace ParameterIds
{
namespace
{
template <typename Keep> juce::StringArray idsWhere(Keep keep)
{
    juce::StringArray list;
    for (const auto& row : ParameterTable::rows)
        if (keep(row))
            list.add(row.id);
    return list;
}
} // namespace

juce::String sketchStep(int index)
{
    // An index with no sketch-height row, for example 16, gives -1. That fails the assertion in
    // debug builds and returns an empty string.
    const int row = ParameterTable::indexOfSlot(ParameterTable::EngineSlot::sketchHeight, index);
    jassert(row >= 0);
    return row >= 0 ? ParameterTable::rows[static_cast<size_t>(row)].id : "";
}

const juce::StringArray& presetParameterIds()
{
    static const juce::StringArray ids = idsWhere([](const auto& row) { return row.inPresets; });
    return ids;
}

const juce::StringArray& allParameterIds()
{
    static const juce::StringArray ids = idsWhere([](const auto&) { return true; });
    return ids;
}
} // namespace ParameterIds
