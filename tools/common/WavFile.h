#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Writes the audio as a WAV file (bitsPerSample 16 or 24: PCM, 32: float) to a temporary file beside
// the target and renames it at the end, so a failed run never leaves a partial or clobbered file.
bool writeWavFile(const juce::File& target, const juce::AudioBuffer<float>& audio, double sampleRate,
                  int bitsPerSample);
