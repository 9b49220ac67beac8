/*
 * Pulls the XML text out of a host's state block once its header checks out, bounded both by the
 * length the block declares and by the bytes actually handed in.
 */
#include "state/StateBlock.h"

#include "state/PresetDocument.h"

namespace StateBlock
{
namespace
{
constexpr juce::uint32 magic = 0x21324356; // "VC2!" read as a little-endian number
constexpr int headerBytes = 8;
} // namespace

juce::String textOf(const void* data, int sizeInBytes)
{
    // At least one byte of text must follow the header.
    if (data == nullptr || sizeInBytes <= headerBytes)
        return {};

    const auto* bytes = static_cast<const char*>(data);
    if (juce::ByteOrder::littleEndianInt(bytes) != magic)
        return {};

    const auto declared = static_cast<juce::int64>(juce::ByteOrder::littleEndianInt(bytes + 4));
    if (declared <= 0 || declared > PresetDocument::maxPresetFileBytes)
        return {};

    // A block shorter than it claims gives only what is there: declared 100 with 60 bytes after
    // the header yields 60.
    const auto length = juce::jmin(declared, static_cast<juce::int64>(sizeInBytes - headerBytes));
    return juce::String::fromUTF8(bytes + headerBytes, static_cast<int>(length));
}
} // namespace StateBlock
