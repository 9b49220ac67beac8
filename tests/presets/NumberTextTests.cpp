/*
 * Checks NumberText's two readers with tables: parseFinite yields a double or nothing, and
 * parseFlag yields a bool.
 */
#include "state/NumberText.h"

#include <gtest/gtest.h>

#include <optional>

// What counts as a number in a state, a preset or a tool's argument: decimal text with blanks around
// it at most, finite, read the same in every locale.
TEST(NumberText, ReadsFiniteDecimalTextOnly)
{
    const struct
    {
        const char* text;
        std::optional<double> number;
    } rows[] = {
        {"0.5", 0.5},
        {" -6 ", -6.0},
        {"+1e3", 1000.0},
        {"\t125.0\r\n", 125.0},
        {".25", 0.25},
        {"1e308", 1e308},
        {"1e999", std::nullopt},
        {"-1e999", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"0.5 dB", std::nullopt},
        {"1,5", std::nullopt},
        {"abc", std::nullopt},
        {"+", std::nullopt},
        {"++1", std::nullopt},
        {"1e1111111111111", std::nullopt},
    };
    // The rejected rows cover overflow to infinity, non-finite words, hex, empty or blank text,
    // trailing units, a comma decimal and a bare or doubled sign.
    for (const auto& row : rows)
        EXPECT_EQ(NumberText::parseFinite(row.text), row.number) << '"' << row.text << '"';
}

// A flag is true for "true" or "Yes" in any case, or when the leading whole number is non-zero.
// "12abc" passes because trailing text is ignored, "0.5" fails because its whole part is zero, and
// 2^64 stays true rather than wrapping to zero.
TEST(NumberText, FlagIsYesOrANonZeroLeadingWholeNumber)
{
    const struct
    {
        const char* text;
        bool flag;
    } rows[] = {
        {"1", true},     {"0", false},   {" 1 ", true},           {"-3", true},
        {"12abc", true}, {"0.5", false}, {"000000000000", false}, {"18446744073709551616", true},
        {"true", true},  {"Yes", true},  {"false", false},        {"no", false},
        {"", false},     {"-", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NumberText::parseFlag(row.text), row.flag) << '"' << row.text << '"';
}
