/*
 * Accepts the trimmed text only if the parser consumed something, reached the end, and produced a
 * finite value.
 */
#include "presets/NumberText.h"

#include <cmath>

namespace NumberText
{
std::optional<double> parseFinite(const juce::String& text)
{
    const auto trimmed = text.trim();
    auto p = trimmed.getCharPointer();
    const auto start = p;
    const auto value = juce::CharacterFunctions::readDoubleValue(p);
    if (p == start || !p.isEmpty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
} // namespace NumberText
