#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Parses text as a whole finite number; nothing else counts (no trailing garbage, no "nan").
std::optional<double> parseNumber(const juce::String& text);
