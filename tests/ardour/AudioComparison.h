#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

namespace ardour_tests
{
// One bar of the demo loop (48 kHz, 120 BPM, 96000 samples): drums and a chord, different in left
// and right, so that every effect has something to change. Halved (exactly, a power of two), so
// that it peaks below 0.8: Jittle's output soft-clips anything louder, even at MIX 0.
juce::AudioBuffer<float> oneBarLoop();
// The same loop over a number of bars.
juce::AudioBuffer<float> loop(int bars);

// The number of samples, over all channels, where the two differ (a length or channel count that
// differs counts every sample of the longer).
int countDifferences(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

// Passes when the two have the same shape and every sample is the same float; the failure names the
// first difference.
::testing::AssertionResult bitIdentical(const juce::AudioBuffer<float>& actual,
                                        const juce::AudioBuffer<float>& expected);

bool allFinite(const juce::AudioBuffer<float>& audio);
} // namespace ardour_tests
