#include "state/Utf8Text.h"

#include <gtest/gtest.h>

#include <cstring>

// Text from outside goes into a JUCE string only when every character is whole and in its shortest
// form: the shortest forms at each length boundary pass, the same characters written longer do not.
TEST(Utf8Text, AcceptsShortestFormsOnly)
{
    const struct
    {
        const char* bytes;
        bool safe;
    } rows[] = {
        {"plain ASCII", true},
        {"", true},
        {"\xc2\x80", true},          // U+0080, the first two-byte character
        {"\xd6\x9b", true},          // U+059B
        {"\xe0\xa0\x80", true},      // U+0800, the first three-byte character
        {"\xe2\x80\x94", true},      // an em dash
        {"\xf0\x90\x80\x80", true},  // U+10000, the first four-byte character
        {"\xf4\x8f\xbf\xbf", true},  // U+10FFFF, the last character
        {"\xc0\x80", false},         // a zero in two bytes
        {"\xc1\xbf", false},         // U+007F in two bytes
        {"\xe0\x96\x9b", false},     // U+059B in three bytes
        {"\xe0\x9f\xbf", false},     // U+07FF in three bytes
        {"\xf0\x8f\xbf\xbf", false}, // U+FFFF in four bytes
        {"\xf4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\xf8\x88\x80\x80\x80", false},
        {"\x85", false},     // a continuation byte alone
        {"\xe2\x80", false}, // cut short
        {"ok \xe2\x80 then", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Utf8Text::isSafe(row.bytes, std::strlen(row.bytes)), row.safe)
            << testing::PrintToString(std::string(row.bytes));
}
