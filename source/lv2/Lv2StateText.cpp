/*
 * Writes a state block as JUCE's base64 text and reads it back with a decoder of its own that
 * bounds the declared length before anything is allocated. decode finds where the text ends, reads
 * the decimal length and its dot, and counts the characters that carry bits. If they cannot fill
 * the declared length, it refuses the text. Otherwise it fills a zeroed block six bits per
 * character through the table.
 */
#include "lv2/Lv2StateText.h"

namespace Lv2StateText
{
namespace
{
// JUCE's decoding table, for the characters from '+' on; a character outside it carries nothing.
constexpr char firstCharacter = '+';
constexpr signed char sixBitsOf[] = {
    63, 0,  0,  0,  0,  53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 0,  0,  0,  0,  0,  0,  0,  1,  2,  3,  4, 5,
    6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 0,  0,  0,  0,  0, 0,
    27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52};

int sixBitsAt(char c)
{
    // The offset is taken from the unsigned byte, so bytes above 127 fall past the table and
    // characters below '+' give a negative offset. Both give -1.
    const int offset = static_cast<unsigned char>(c) - firstCharacter;
    return offset >= 0 && offset < static_cast<int>(sizeof(sixBitsOf)) ? sixBitsOf[offset] : -1;
}
} // namespace

juce::String encode(const juce::MemoryBlock& block)
{
    return block.toBase64Encoding();
}

std::optional<juce::MemoryBlock> decode(const char* text, std::size_t size)
{
    if (text == nullptr)
        return std::nullopt;
    std::size_t end = 0;
    while (end < size && text[end] != 0)
        ++end;

    // The length: decimal digits, as many as maxBytes needs at most, then the dot.
    std::size_t position = 0;
    std::size_t declared = 0;
    while (position < end && text[position] >= '0' && text[position] <= '9')
    {
        declared = declared * 10 + static_cast<std::size_t>(text[position] - '0');
        // Checked after each digit, so the value never exceeds maxBytes before it is multiplied by
        // ten, and it cannot overflow.
        if (declared > maxBytes)
            return std::nullopt;
        ++position;
    }
    // At least one digit and then a dot are needed, so "12" and ".abc" are both refused.
    if (position == 0 || position >= end || text[position] != '.')
        return std::nullopt;
    const std::size_t first = position + 1;

    std::size_t carried = 0;
    for (std::size_t i = first; i < end; ++i)
        carried += sixBitsAt(text[i]) >= 0 ? 1 : 0;
    // Each carrying character gives six bits. A declared length of 3 needs 24 bits, so at least 4
    // such characters.
    if (declared * 8 > carried * 6)
        return std::nullopt;

    // Zero-filled, so any bits the characters do not reach stay zero.
    juce::MemoryBlock block(declared, true);
    std::size_t bit = 0;
    for (std::size_t i = first; i < end && bit < declared * 8; ++i)
    {
        const int bits = sixBitsAt(text[i]);
        if (bits < 0)
            continue;
        block.setBitRange(bit, 6, bits);
        bit += 6;
    }
    return block;
}
} // namespace Lv2StateText
