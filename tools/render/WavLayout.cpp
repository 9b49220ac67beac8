/*
 * Walks a WAVE file's chunk headers in order, recording the format fields and where the data chunk
 * starts. It stops at the data chunk, at a chunk that runs past the end of the stream, or when a
 * read or seek fails. describeEncoding turns the recorded format tag and bit depth into text for
 * error messages.
 */
#include "render/WavLayout.h"

namespace
{
bool readTag(juce::InputStream& input, const char* tag)
{
    char bytes[4] = {};
    return input.read(bytes, 4) == 4 && std::memcmp(bytes, tag, 4) == 0;
}

constexpr int extensibleFormat = 0xfffe;
} // namespace

juce::String WavLayout::describeEncoding() const
{
    if (encoding == 1)
        return juce::String(bitsPerSample) + "-bit PCM";
    if (encoding == 3)
        return juce::String(bitsPerSample) + "-bit float";
    return "format tag 0x" + juce::String::toHexString(encoding) + " (" + juce::String(bitsPerSample) +
           " bits)";
}

WavLayout scanWavLayout(juce::InputStream& input)
{
    WavLayout layout;
    char riff[4] = {};
    if (input.read(riff, 4) != 4)
        return layout;
    const bool isRf64 = std::memcmp(riff, "RF64", 4) == 0;
    if (!isRf64 && std::memcmp(riff, "RIFF", 4) != 0)
        return layout;
    // Skips the RIFF size field, which the scan does not use; an RF64 file's data length comes
    // from its ds64 chunk instead.
    input.skipNextBytes(4);
    if (!readTag(input, "WAVE"))
        return layout;
    layout.isWav = true;

    juce::uint64 dataLengthInDs64 = 0;
    while (!input.isExhausted())
    {
        char id[4] = {};
        if (input.read(id, 4) != 4)
            break;
        // Read as unsigned, so a size with its top bit set stays a large positive count rather
        // than going negative.
        const auto size = static_cast<juce::uint32>(input.readInt());
        const juce::int64 start = input.getPosition();
        const auto chunk = juce::String(id, 4);
        if (chunk == "ds64")
        {
            input.skipNextBytes(8); // RIFF size
            dataLengthInDs64 = static_cast<juce::uint64>(input.readInt64());
        }
        else if (chunk == "fmt ")
        {
            layout.encoding = static_cast<juce::uint16>(input.readShort());
            layout.channels = static_cast<juce::uint16>(input.readShort());
            layout.sampleRate = static_cast<juce::uint32>(input.readInt());
            input.skipNextBytes(6); // bytes per second, block align
            layout.bitsPerSample = static_cast<juce::uint16>(input.readShort());
            // An extensible format keeps its real format in a sub-format GUID after the extension
            // fields, which are present only when the chunk holds at least 40 bytes.
            if (layout.encoding == extensibleFormat && size >= 40)
            {
                input.skipNextBytes(8); // extension size, valid bits, channel mask
                layout.encoding = static_cast<juce::uint16>(input.readShort()); // the GUID's first field
            }
        }
        else if (chunk == "data")
        {
            layout.dataStart = start;
            // An RF64 data chunk's 32-bit size is a placeholder, so the 64-bit length from the
            // ds64 chunk is used when one was read.
            layout.dataLength = (isRf64 && dataLengthInDs64 > 0) ? dataLengthInDs64 : size;
            break;
        }
        if (start + static_cast<juce::int64>(size) > input.getTotalLength())
        {
            layout.overrunningChunk = chunk;
            break;
        }
        // Chunks are padded to an even length: a 5-byte chunk starting at 20 puts the next header
        // at 26.
        if (!input.setPosition(start + size + (size & 1)))
            break;
    }
    return layout;
}
