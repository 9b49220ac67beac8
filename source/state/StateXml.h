#pragma once

#include <juce_core/juce_core.h>

// The names in the state's XML, shared by a host's project state and the preset files: one root
// element, one "PARAM" record per parameter, and the properties the plug-in adds to the root.
// Stored projects and preset files carry these names, so they never change.
namespace StateXml
{
inline const juce::Identifier rootTag{"JittleState"};

// The parameter tree writes these records itself; the names are the framework's.
inline const juce::Identifier paramType{"PARAM"};
inline const juce::Identifier idProperty{"id"};
inline const juce::Identifier valueProperty{"value"};

inline const juce::Identifier presetNameProperty{"presetName"};
inline const juce::Identifier presetIsFactoryProperty{"presetIsFactory"};
inline const juce::Identifier uiScaleProperty{"uiScale"};
inline const juce::Identifier lightningProperty{"lightning"};
} // namespace StateXml
