#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace NumberText
{
// The finite number a text holds: decimal, with nothing but blanks around it, the same in every
// locale. Anything else ("nan", "inf", "1e999", "0.5 dB", "") holds none.
std::optional<double> parseFinite(const juce::String& text);

// A yes/no the way a stored "1"/"0" and JUCE's own reading of a flag agree: "true" or "yes" in any
// case, or a leading whole number that is not zero ("1", "-2", "7 ", "12abc"), without reading the
// number into an integer, which wraps on a long row of digits ("4294967296" would read as 0).
bool parseFlag(const juce::String& text);
} // namespace NumberText
