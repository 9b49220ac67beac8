#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Literals as Turtle writes them.
namespace TurtleWords
{
// A string literal, its quotes and backslashes escaped.
inline std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// A decimal literal (never an integer one, so that hosts read every bound as a float), as short as
// it can be while reading back as the same float.
inline std::string decimal(float value)
{
    char text[48];
    for (int digits = 1; digits <= 9; ++digits)
    {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    std::string out = text;
    if (out.find_first_of(".e") == std::string::npos)
        out += ".0";
    return out;
}
} // namespace TurtleWords
