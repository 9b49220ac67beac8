#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <memory>

namespace testing_support
{
// The whole of a WAV file as floats, with its rate when asked; empty when it cannot be read.
inline juce::AudioBuffer<float> readWav(const juce::File& file, double* rate = nullptr)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(new juce::FileInputStream(file), true));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio(static_cast<int>(reader->numChannels),
                                   static_cast<int>(reader->lengthInSamples));
    reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
    if (rate != nullptr)
        *rate = reader->sampleRate;
    return audio;
}

// Writes the audio as a WAV file of the given bits per sample (32: float), replacing any file there.
inline bool writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio, double rate,
                     int bits = 32)
{
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
        new juce::FileOutputStream(file), rate, static_cast<unsigned>(audio.getNumChannels()), bits, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
}

// One sine a channel, each at its own frequency, all at the same amplitude.
inline juce::AudioBuffer<float> sines(int length, double rate, std::initializer_list<double> frequencies,
                                      float amplitude)
{
    juce::AudioBuffer<float> audio(static_cast<int>(frequencies.size()), length);
    int channel = 0;
    for (const double frequency : frequencies)
    {
        for (int n = 0; n < length; ++n)
            audio.setSample(channel, n,
                            amplitude * static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi *
                                                                    frequency * n / rate)));
        ++channel;
    }
    return audio;
}
} // namespace testing_support
