#pragma once

#include <juce_core/juce_core.h>

namespace ardour_tests
{
// A Lua table constructor written field by field, for the prelude that parametrises the session
// script. Numbers are written so that Lua reads back exactly the same double.
class LuaTable
{
public:
    LuaTable& set(const juce::String& key, const juce::String& literal);
    LuaTable& set(const juce::String& key, const LuaTable& table) { return set(key, table.text()); }
    LuaTable& add(const juce::String& literal);
    LuaTable& add(const LuaTable& table) { return add(table.text()); }

    juce::String text() const;

private:
    juce::StringArray fields;
};

juce::String luaString(const juce::String& text);
juce::String luaNumber(double value);
juce::String luaBool(bool value);
} // namespace ardour_tests
