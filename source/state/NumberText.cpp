#include "state/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace NumberText
{
std::optional<double> parseFinite(const juce::String& text)
{
    // std::from_chars reads the same in every locale and, unlike JUCE's reader, takes an exponent of
    // any length without overflowing.
    const auto trimmed = text.trim().toStdString();
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (first != last && *first == '+')
        ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool parseFlag(const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.equalsIgnoreCase("true") || trimmed.equalsIgnoreCase("yes"))
        return true;
    auto p = trimmed.getCharPointer();
    if (*p == '-')
        ++p;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (*p != '0')
            return true;
    return false;
}
} // namespace NumberText
