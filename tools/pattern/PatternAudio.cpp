#include "pattern/PatternAudio.h"

#include "render/OfflineRender.h"

#include <juce_audio_formats/juce_audio_formats.h>

std::optional<InputAudio> readInputAudio(const juce::File& file, CommandLineError& error)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr || reader->numChannels < 1 || reader->numChannels > 2 ||
        reader->sampleRate <= 0.0 || reader->lengthInSamples > std::numeric_limits<int>::max() / 2)
    {
        error = {
            "cannot read audio from " + file.getFullPathName() + " (mono or stereo WAV or AIFF expected)", 1};
        return std::nullopt;
    }
    InputAudio input;
    input.sampleRate = reader->sampleRate;
    input.audio.setSize(static_cast<int>(reader->numChannels), static_cast<int>(reader->lengthInSamples));
    if (!reader->read(&input.audio, 0, input.audio.getNumSamples(), 0, true, true))
    {
        error = {"cannot read audio from " + file.getFullPathName(), 1};
        return std::nullopt;
    }
    return input;
}

RenderedAudio renderPattern(juce::AudioProcessor& processor, const InputAudio& input,
                            const HostTimeline& host)
{
    RenderedAudio rendered;
    const int channels = input.audio.getNumChannels();
    const auto length = static_cast<int>(host.totalSamples);
    rendered.input.setSize(channels, length);
    rendered.input.clear();
    for (int c = 0; c < channels; ++c)
        rendered.input.copyFrom(c, 0, input.audio, c, 0, std::min(length, input.audio.getNumSamples()));
    rendered.output.makeCopyOf(rendered.input);

    RenderOptions options;
    options.bpm = host.bpm;
    options.ppq = host.ppqStart;
    options.block = host.block;
    options.maxBlock = host.block;
    renderOffline(processor, rendered.output, host.sampleRate, options, {}, nullptr, {});
    return rendered;
}
