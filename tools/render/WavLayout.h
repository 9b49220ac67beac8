#pragma once

#include <juce_core/juce_core.h>

// Where a RIFF or RF64 WAVE file says its audio is and how it is encoded, read from the chunk
// headers alone; used to read what JUCE's WAV reader does not, and to name what cannot be read.
struct WavLayout
{
    bool isWav = false;
    int encoding = 0; // the format tag, or an extensible file's sub-format: 1 PCM, 3 float
    int channels = 0;
    double sampleRate = 0.0;
    int bitsPerSample = 0;
    juce::int64 dataStart = -1; // -1: no data chunk
    juce::uint64 dataLength = 0;
    juce::String overrunningChunk; // a chunk before the audio that claims more bytes than the file holds

    bool isFloat64() const { return isWav && encoding == 3 && bitsPerSample == 64 && dataStart >= 0; }
    juce::String describeEncoding() const;
};

WavLayout scanWavLayout(juce::InputStream& input);
