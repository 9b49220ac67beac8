/*
 * Writes float audio as a WAV file to a hidden temporary file beside the target, and renames it
 * over the target only when opening, writing and flushing all succeed.
 */
#include "common/WavFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

bool writeWavFile(const juce::File& target, const juce::AudioBuffer<float>& audio, double sampleRate,
                  int bitsPerSample)
{
    if (!target.getParentDirectory().isDirectory())
        return false;
    juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    {
        auto stream = std::make_unique<juce::FileOutputStream>(temporary.getFile());
        if (!stream->openedOk())
            return false;
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(stream.get(), sampleRate, static_cast<unsigned int>(audio.getNumChannels()),
                                bitsPerSample, {}, 0));
        // If no writer could be made, the stream is still held by its unique_ptr and is deleted on
        // return.
        if (writer == nullptr)
            return false;
        // The release comes only after the null check above, so the stream never has two owners or
        // none.
        stream.release(); // the writer owns it now
        if (!writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()))
            return false;
        if (!writer->flush())
            return false;
    }
    // Leaving the scope destroyed the writer and its stream, closing the file before the rename.
    return temporary.overwriteTargetFileWithTemporary();
}
