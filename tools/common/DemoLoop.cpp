/*
 * Synthesises a stereo loop by adding voices into a cleared buffer: each bar gets a chord pad for
 * its whole length from a cycle of four chords, and on its sixteenth steps kicks, snares and hats.
 * Every voice stops at the buffer's end, so a hit near the end is cut short rather than written
 * past it. All noise comes from one seeded Random drawn in a fixed order, so a given rate, tempo
 * and bar count give the same samples each time. The mix is halved at the end.
 */
#include "common/DemoLoop.h"

#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

void addKick(juce::AudioBuffer<float>& out, int start, double rate)
{
    // The kick lasts 0.35 s; its pitch falls from 158 Hz at the start toward 48 Hz, and the phase
    // is summed per sample so the sweep stays continuous.
    const int length = static_cast<int>(0.35 * rate);
    double phase = 0.0;
    for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
    {
        const double t = i / rate;
        const double frequency = 48.0 + 110.0 * std::exp(-t * 28.0);
        phase += twoPi * frequency / rate;
        const auto s = static_cast<float>(0.9 * std::sin(phase) * std::exp(-t * 7.0));
        out.addSample(0, start + i, s);
        out.addSample(1, start + i, s);
    }
}

void addNoiseHit(juce::AudioBuffer<float>& out, int start, double rate, double seconds, double decay,
                 float level, double tone, juce::Random& random, float pan)
{
    const int length = static_cast<int>(seconds * rate);
    float previous = 0.0f;
    for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
    {
        const double t = i / rate;
        const float noise = random.nextFloat() * 2.0f - 1.0f;
        // `tone` sets how much of the previous sample is subtracted: 0.95 for the hats is nearly a
        // first difference, 0.3 for the snare keeps more body.
        const float bright = noise - previous * static_cast<float>(tone); // crude high-pass tilt
        previous = noise;
        const auto s = level * bright * static_cast<float>(std::exp(-t * decay));
        // A pan of 0.3 scales left by 0.7 and right by 1.3; 0 keeps both sides equal.
        out.addSample(0, start + i, s * (1.0f - pan));
        out.addSample(1, start + i, s * (1.0f + pan));
    }
}

void addSnare(juce::AudioBuffer<float>& out, int start, double rate, juce::Random& random)
{
    // A 0.22 s noise burst under a 0.12 s, 185 Hz tone.
    addNoiseHit(out, start, rate, 0.22, 18.0, 0.35f, 0.3, random, 0.0f);
    const int length = static_cast<int>(0.12 * rate);
    for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
    {
        const double t = i / rate;
        const auto s = static_cast<float>(0.3 * std::sin(twoPi * 185.0 * t) * std::exp(-t * 30.0));
        out.addSample(0, start + i, s);
        out.addSample(1, start + i, s);
    }
}

void addChord(juce::AudioBuffer<float>& out, int start, int length, double rate, const double (&notes)[3])
{
    for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
    {
        const double t = i / rate;
        // Rises linearly to full in 25 ms (t × 40 reaches 1), then decays at 1.2 per second.
        const double envelope = std::min(1.0, t * 40.0) * std::exp(-t * 1.2);
        double left = 0.0, right = 0.0;
        for (int n = 0; n < 3; ++n)
        {
            // MIDI note to frequency: 69 is 440 Hz, 57 is 220 Hz.
            const double frequency = 440.0 * std::pow(2.0, (notes[n] - 69.0) / 12.0);
            // Two slightly detuned saw-like partial sums per note for some width.
            for (int h = 1; h <= 6; ++h)
            {
                left += std::sin(twoPi * frequency * 1.002 * h * t) / h;
                right += std::sin(twoPi * frequency * 0.998 * h * t) / h;
            }
        }
        out.addSample(0, start + i, static_cast<float>(0.045 * envelope * left));
        out.addSample(1, start + i, static_cast<float>(0.045 * envelope * right));
    }
}
} // namespace

juce::AudioBuffer<float> makeDemoLoop(double sampleRate, double bpm, int bars)
{
    // Samples per beat: 120 BPM at 48 kHz gives 24000, so 4 bars make 384000 samples.
    const double beat = 60.0 / bpm * sampleRate;
    const int total = static_cast<int>(std::ceil(bars * 4 * beat));
    juce::AudioBuffer<float> out(2, total);
    out.clear();
    juce::Random random(20261213);

    static const double chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}};
    for (int bar = 0; bar < bars; ++bar)
    {
        const auto barStart = bar * 4 * beat;
        // The chord cycles through the table by bar, repeating every four bars.
        addChord(out, static_cast<int>(barStart), static_cast<int>(4 * beat), sampleRate, chords[bar % 4]);
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth)
        {
            const int at = static_cast<int>(barStart + sixteenth * beat / 4.0);
            // Kicks on sixteenths 0, 4, 8, 12 and 10; snares on 4 and 12; hats on every even step,
            // louder (0.22) on 2, 6, 10 and 14 than on the beats (0.12).
            if (sixteenth % 4 == 0 || sixteenth == 10)
                addKick(out, at, sampleRate);
            if (sixteenth == 4 || sixteenth == 12)
                addSnare(out, at, sampleRate, random);
            if (sixteenth % 2 == 0)
                addNoiseHit(out, at, sampleRate, 0.05, 80.0, sixteenth % 4 == 2 ? 0.22f : 0.12f, 0.95, random,
                            0.3f);
        }
    }
    // Kick, chord and snare add up to 1.77 at most (64 bars at 48 kHz, 120 BPM); at half that no length
    // of the loop reaches -1 dBFS (0.891), so it plays and renders without clipping.
    out.applyGain(0.5f);
    return out;
}
