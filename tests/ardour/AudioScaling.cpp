/*
 * Builds expected outputs: scaled multiplies every sample by a decibel gain as one float product,
 * and span copies a range of samples from every channel.
 */
#include "AudioScaling.h"

namespace ardour_tests
{
juce::AudioBuffer<float> scaled(const juce::AudioBuffer<float>& input, float decibels)
{
    juce::AudioBuffer<float> out(input);
    // -6 dB gives about 0.5012, not exactly 0.5, so the expected samples are true products, not
    // halvings.
    const float gain = juce::Decibels::decibelsToGain(decibels);
    for (int channel = 0; channel < out.getNumChannels(); ++channel)
        for (int n = 0; n < out.getNumSamples(); ++n)
            out.setSample(channel, n, input.getSample(channel, n) * gain);
    return out;
}

juce::AudioBuffer<float> span(const juce::AudioBuffer<float>& audio, int start, int end)
{
    // end must not be below start. span(a, 100, 200) holds 100 samples.
    juce::AudioBuffer<float> part(audio.getNumChannels(), end - start);
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        part.copyFrom(channel, 0, audio, channel, start, end - start);
    return part;
}
} // namespace ardour_tests
