#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// One factory preset: every preset parameter at its default, with these (ID, value) pairs applied
// on top in the listed order. Values are real parameter values (a choice's index, an integer, a
// float in its range) held in single precision, as they are written to the preset files.
struct FactoryPreset
{
    juce::String name;
    std::vector<std::pair<juce::String, float>> overrides;
};

// The fourteen factory presets in their fixed order: the order of the files written, of the
// factory part of the preset list, and of factoryPresetNames.
const std::vector<FactoryPreset>& factoryPresets();

// Their names, in the same order.
juce::StringArray factoryPresetNames();

// The factory preset of that exact name, or nullptr.
const FactoryPreset* findFactoryPreset(const juce::String& name);
