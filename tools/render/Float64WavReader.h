#pragma once

#include "render/WavLayout.h"

#include <juce_audio_formats/juce_audio_formats.h>

// Reads 64-bit float WAV data (which JUCE's WAV reader refuses) as 32-bit float samples.
class Float64WavReader : public juce::AudioFormatReader
{
public:
    Float64WavReader(std::unique_ptr<juce::InputStream> stream, const WavLayout& layout);

    bool readSamples(int* const* destSamples, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override;

private:
    juce::int64 dataStart = 0;
    int frameBytes = 0;
    juce::HeapBlock<char> scratch;
    int framesPerRead = 0;
    static constexpr int scratchBytes = 16384; // whatever the header's channel count
};
