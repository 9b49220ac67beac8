#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ardour_tests
{
// The input through Jittle at MIX 0 once OUT has settled at the gain: each sample times the gain
// as a float, as Jittle's output stage multiplies (exact below 0.8, where its soft clip starts).
juce::AudioBuffer<float> scaled(const juce::AudioBuffer<float>& input, float decibels);

// Samples start..end-1 of every channel.
juce::AudioBuffer<float> span(const juce::AudioBuffer<float>& audio, int start, int end);
} // namespace ardour_tests
