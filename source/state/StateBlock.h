#pragma once

#include <juce_core/juce_core.h>

// The block a host keeps the processor's state in: "VC2!", the length of the text as a 32-bit
// little-endian number, the XML text in UTF-8 and a terminating zero (the framework's binary XML).
namespace StateBlock
{
// The XML text the block carries; empty when the block is not one, or when its text would be longer
// than a preset file may be. Reads neither beyond sizeInBytes nor beyond the length the block
// declares, and parses nothing: the text still has to pass the document checks.
juce::String textOf(const void* data, int sizeInBytes);
} // namespace StateBlock
