#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace NumberText
{
// The finite number a text holds: decimal, with nothing but blanks around it, the same in every
// locale. Anything else ("nan", "inf", "1e999", "0.5 dB", "") holds none.
std::optional<double> parseFinite(const juce::String& text);
} // namespace NumberText
