/*
 * Builds the test loops and compares buffers. loop and oneBarLoop render the demo loop at 48 kHz
 * and 120 BPM, then scale it by 0.8. countDifferences, bitIdentical and allFinite check audio
 * sample by sample, comparing floats exactly.
 */
#include "AudioComparison.h"

#include "common/DemoLoop.h"

#include <algorithm>
#include <cmath>

namespace ardour_tests
{
juce::AudioBuffer<float> oneBarLoop()
{
    return loop(1);
}

juce::AudioBuffer<float> loop(int bars)
{
    // At 0.8 of the demo loop's level: below Jittle's soft clipper (0.8) at every length.
    auto audio = makeDemoLoop(48000.0, 120.0, bars);
    audio.applyGain(0.8f);
    // The assertion only fires in debug builds, and it checks the peak over all channels.
    jassert(audio.getMagnitude(0, audio.getNumSamples()) <= 0.8f);
    return audio;
}

int countDifferences(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Buffers of different shapes count as wholly different: 2×96000 against 2×95999 gives 192000.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return std::max(a.getNumChannels() * a.getNumSamples(), b.getNumChannels() * b.getNumSamples());
    int differences = 0;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int n = 0; n < a.getNumSamples(); ++n)
            if (a.getSample(channel, n) != b.getSample(channel, n))
                ++differences;
    return differences;
}

::testing::AssertionResult bitIdentical(const juce::AudioBuffer<float>& actual,
                                        const juce::AudioBuffer<float>& expected)
{
    if (actual.getNumChannels() != expected.getNumChannels() ||
        actual.getNumSamples() != expected.getNumSamples())
        return ::testing::AssertionFailure()
               << actual.getNumChannels() << " channels of " << actual.getNumSamples()
               << " samples, expected " << expected.getNumChannels() << " of " << expected.getNumSamples();
    // Stops at the first differing sample and only then counts every difference for the message,
    // so a matching pair is walked once.
    for (int channel = 0; channel < actual.getNumChannels(); ++channel)
        for (int n = 0; n < actual.getNumSamples(); ++n)
            if (actual.getSample(channel, n) != expected.getSample(channel, n))
                return ::testing::AssertionFailure()
                       << countDifferences(actual, expected) << " samples differ, the first at channel "
                       << channel << " sample " << n << ": " << actual.getSample(channel, n) << " instead of "
                       << expected.getSample(channel, n);
    return ::testing::AssertionSuccess();
}

bool allFinite(const juce::AudioBuffer<float>& audio)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int n = 0; n < audio.getNumSamples(); ++n)
            if (!std::isfinite(audio.getSample(channel, n)))
                return false;
    return true;
}
} // namespace ardour_tests
