/*
 * Holds the factory presets in a function-local static list, plus lookups by name and a list of
 * names, both of which walk that list in order. Each preset pairs a name with the parameter
 * overrides applied on top of the defaults; "Init" has none.
 */
#include "presets/FactoryPresets.h"

#include "state/ParameterIds.h"

const std::vector<FactoryPreset>& factoryPresets()
{
    using namespace ParameterIds;
    // The static is built on the first call and lives until the program ends, so pointers returned
    // by findFactoryPreset stay valid.
    static const std::vector<FactoryPreset> presets{
        {"Init", {}},
        {"Half Time", {{half, 1.0f}, {rate, 1.0f}}},
        {"Fill Machine", {{repeat, 0.75f}, {rate, 2.0f}}},
        {"Rewind", {{reverse, 0.7f}, {rate, 0.0f}}},
        {"Tape Stop", {{stop, 0.6f}, {rate, 0.0f}}},
        {"DJ Hands", {{scratch, 0.7f}, {repeat, 0.3f}, {rate, 1.0f}}},
        {"Trance Gate", {{gate, 1.0f}, {rate, 2.0f}}},
        {"Sidechain", {{pump, 0.8f}}},
        {"Filter Dive", {{filter, 0.85f}, {rate, 0.0f}}},
        {"Fried", {{drive, 0.7f}, {filter, 0.3f}, {rate, 1.0f}}},
        {"Jet Wash", {{liquid, 0.8f}, {pan, 0.4f}, {rate, 1.0f}}},
        {"Drum Breaker",
         {{repeat, 0.6f}, {reverse, 0.3f}, {stop, 0.2f}, {gate, 0.35f}, {rate, 2.0f}, {seed, 174.0f}}},
        {"Sketchy",
         {{sketch, 1.0f},
          {sketchMode, 0.0f},
          {sketchStep(3), 0.5f},
          {sketchStep(6), 0.25f},
          {sketchStep(7), 0.5f},
          {sketchStep(10), 0.5f},
          {sketchStep(11), 0.75f},
          {sketchStep(13), 0.25f},
          {sketchStep(14), 0.5f},
          {sketchStep(15), 1.0f}}},
        {"Stand Back",
         {{repeat, 0.7f},
          {reverse, 0.4f},
          {stop, 0.3f},
          {scratch, 0.4f},
          {gate, 0.5f},
          {pump, 0.3f},
          {filter, 0.5f},
          {drive, 0.4f},
          {liquid, 0.3f},
          {pan, 0.5f},
          {rate, 2.0f},
          {seed, 1337.0f}}},
    };
    return presets;
}

// Names are compared exactly, case included. The first match in list order wins, and the pointer
// refers into the static list.
const FactoryPreset* findFactoryPreset(const juce::String& name)
{
    for (const auto& preset : factoryPresets())
        if (preset.name == name)
            return &preset;
    return nullptr;
}

juce::StringArray factoryPresetNames()
{
    juce::StringArray names;
    for (const auto& preset : factoryPresets())
        names.add(preset.name);
    return names;
}
