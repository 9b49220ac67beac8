#pragma once

#include <cstddef>

namespace Utf8Text
{
// Whether bytes from outside (a file, a host's state, a command line) are UTF-8 that JUCE's strings
// handle safely: JUCE's own check, and no character written in more bytes than it needs ("\xC0\x80"
// for a zero, "\xE0\x96\x9B" for U+059B). JUCE counts such a character by its shortest form but copies
// it byte for byte, so a string made from it writes past the end of its buffer.
bool isSafe(const char* bytes, std::size_t count);
} // namespace Utf8Text
