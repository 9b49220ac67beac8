/*
 * Reads a whole string as one finite double, or gives nothing.
 */
#include "common/NumberText.h"

#include <cmath>
#include <cstdlib>

std::optional<double> parseNumber(const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return std::nullopt;
    const auto utf8 = trimmed.toStdString();
    char* end = nullptr;
    const double value = std::strtod(utf8.c_str(), &end);
    // strtod stops at the first character it could not read, so anything but the terminator there
    // means trailing text.
    if (end == utf8.c_str() || *end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}
