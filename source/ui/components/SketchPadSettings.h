#pragma once

#include <juce_core/juce_core.h>

// Names of the sketch pad's settings on the plug-in's state tree.
namespace SketchPadSettings
{
inline const juce::Identifier grid{"skGrid"};
inline const juce::Identifier snap{"skSnap"};
} // namespace SketchPadSettings
