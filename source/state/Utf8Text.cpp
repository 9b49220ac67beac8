#include "state/Utf8Text.h"

#include <juce_core/juce_core.h>

#include <limits>

namespace Utf8Text
{
namespace
{
// The lead bytes of a sequence that could have been shorter, given the byte after it.
bool isOverlong(unsigned char lead, unsigned char next)
{
    return lead == 0xc0 || lead == 0xc1 || (lead == 0xe0 && next < 0xa0) || (lead == 0xf0 && next < 0x90);
}
} // namespace

bool isSafe(const char* bytes, std::size_t count)
{
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !juce::CharPointer_UTF8::isValidString(bytes, static_cast<int>(count)))
        return false;

    // Every sequence is whole and every byte after a lead byte is a continuation byte, so the byte
    // after a lead byte exists.
    for (std::size_t i = 0; i < count && bytes[i] != 0; ++i)
    {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0xc0 && isOverlong(byte, static_cast<unsigned char>(bytes[i + 1])))
            return false;
    }
    return true;
}
} // namespace Utf8Text
