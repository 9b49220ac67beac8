/*
 * Writes Lua source text: a table constructor from fields given as literals, and string, number
 * and boolean literals.
 */
#include "LuaTable.h"

#include <cmath>
#include <cstdio>

namespace ardour_tests
{
LuaTable& LuaTable::set(const juce::String& key, const juce::String& literal)
{
    fields.add(key + " = " + literal);
    return *this;
}

LuaTable& LuaTable::add(const juce::String& literal)
{
    fields.add(literal);
    return *this;
}

juce::String LuaTable::text() const
{
    return "{ " + fields.joinIntoString(", ") + " }";
}

juce::String luaString(const juce::String& text)
{
    juce::String quoted = "\"";
    for (const auto c : text)
    {
        if (c == '"' || c == '\\')
            quoted << '\\' << juce::String::charToString(c);
        else if (c < 32)
            quoted << "\\" << juce::String(static_cast<int>(c));
        else
            quoted << juce::String::charToString(c);
    }
    return quoted + "\"";
}

juce::String luaNumber(double value)
{
    jassert(std::isfinite(value));
    // Whole numbers as Lua integers (sample positions, sizes); others with the 17 digits that
    // give back the same double.
    if (value == std::floor(value) && std::fabs(value) < 9.0e15)
        return juce::String(static_cast<juce::int64>(value));
    char text[40];
    std::snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

juce::String luaBool(bool value)
{
    return value ? "true" : "false";
}
} // namespace ardour_tests
