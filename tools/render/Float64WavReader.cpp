/*
 * Reads the data chunk of a 64-bit float WAV, located by a WavLayout, and hands it to JUCE as
 * 32-bit floats. The constructor fills the AudioFormatReader fields from the layout. readSamples
 * seeks to the requested frame, reads whole frames in chunks through a fixed scratch buffer, and
 * de-interleaves them into the destination channels.
 */
#include "render/Float64WavReader.h"

#include <cfloat>

namespace
{
// Values beyond float's range become its largest value rather than overflowing the conversion.
constexpr double largestFloat = static_cast<double>(FLT_MAX);
} // namespace

Float64WavReader::Float64WavReader(std::unique_ptr<juce::InputStream> stream, const WavLayout& layout)
    : juce::AudioFormatReader(stream.release(), "WAV file"), dataStart(layout.dataStart),
      frameBytes(layout.channels * 8)
{
    sampleRate = layout.sampleRate;
    numChannels = static_cast<unsigned int>(layout.channels);
    bitsPerSample = 64;
    usesFloatingPointData = true;
    lengthInSamples =
        frameBytes > 0 ? static_cast<juce::int64>(layout.dataLength / juce::uint64(frameBytes)) : 0;
    // Sizing the scratch by frames keeps each read to whole frames and at least one: 2 channels
    // make 16-byte frames, so 16384 / 16 = 1024 frames per read.
    framesPerRead = std::max(1, scratchBytes / std::max(frameBytes, 8));
    scratch.malloc(static_cast<size_t>(framesPerRead) * static_cast<size_t>(std::max(frameBytes, 8)));
}

bool Float64WavReader::readSamples(int* const* destSamples, int numDestChannels, int startOffsetInDestBuffer,
                                   juce::int64 startSampleInFile, int numSamples)
{
    // Zeroes destination samples past the file's end and shrinks numSamples to what remains, so
    // the loop below reads only frames that exist.
    clearSamplesBeyondAvailableLength(destSamples, numDestChannels, startOffsetInDestBuffer,
                                      startSampleInFile, numSamples, lengthInSamples);
    if (numSamples <= 0)
        return true;
    if (!input->setPosition(dataStart + startSampleInFile * frameBytes))
        return false;

    const int channelsToFill = std::min(numDestChannels, static_cast<int>(numChannels));
    while (numSamples > 0)
    {
        const int frames = std::min(framesPerRead, numSamples);
        const int bytes = frames * frameBytes;
        if (input->read(scratch.get(), bytes) != bytes)
            return false;
        for (int c = 0; c < channelsToFill; ++c)
        {
            if (destSamples[c] == nullptr)
                continue;
            // With usesFloatingPointData set, JUCE's int destination arrays carry floats, so they
            // are written through a float pointer.
            auto* dest = reinterpret_cast<float*>(destSamples[c]) + startOffsetInDestBuffer;
            for (int i = 0; i < frames; ++i)
            {
                juce::uint64 bits;
                std::memcpy(&bits, scratch.get() + i * frameBytes + c * 8, 8);
                // The file stores samples little-endian; on a big-endian host the bytes are
                // swapped before they are reinterpreted as a double.
                bits = juce::ByteOrder::swapIfBigEndian(bits);
                double value;
                std::memcpy(&value, &bits, 8);
                dest[i] = static_cast<float>(juce::jlimit(-largestFloat, largestFloat, value));
            }
        }
        // Destination channels beyond the file's channel count get silence for this chunk.
        for (int c = channelsToFill; c < numDestChannels; ++c)
            if (destSamples[c] != nullptr)
                juce::zeromem(destSamples[c] + startOffsetInDestBuffer,
                              static_cast<size_t>(frames) * sizeof(int));
        startOffsetInDestBuffer += frames;
        numSamples -= frames;
    }
    return true;
}
