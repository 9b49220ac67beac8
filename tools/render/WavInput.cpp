#include "render/WavInput.h"

#include "render/Float64WavReader.h"
#include "render/RenderLimits.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
using Result = std::variant<InputAudio, CommandLineError>;

CommandLineError unreadable(const juce::File& input, const juce::String& problem)
{
    return {"cannot read audio from " + input.getFullPathName() + ": " + problem, 1};
}

WavLayout scanInput(const juce::File& input)
{
    juce::FileInputStream stream(input);
    return stream.openedOk() ? scanWavLayout(stream) : WavLayout{};
}

std::unique_ptr<juce::AudioFormatReader> openReader(const juce::File& input, const WavLayout& layout,
                                                    juce::String& problem)
{
    // JUCE's WAV reader builds a channel layout with a bit per channel before anyone can look at the
    // count, and beyond its named channels that is undefined behaviour: a WAV with more than two is
    // refused on its header.
    if (layout.isWav && layout.channels > 2)
    {
        problem = juce::String(layout.channels) + " channels (mono or stereo expected)";
        return nullptr;
    }
    // JUCE's WAV reader allocates what a metadata chunk claims before reading it.
    if (layout.isWav && layout.overrunningChunk.isNotEmpty())
    {
        problem =
            "its \"" + layout.overrunningChunk.trimEnd() + "\" chunk claims more bytes than the file holds";
        return nullptr;
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    if (auto* reader = formats.createReaderFor(input))
        return std::unique_ptr<juce::AudioFormatReader>(reader);

    auto stream = std::make_unique<juce::FileInputStream>(input);
    if (layout.isFloat64() && stream->openedOk())
        return std::make_unique<Float64WavReader>(std::move(stream), layout);
    if (layout.isWav && layout.dataStart >= 0)
        problem = "WAV " + layout.describeEncoding() +
                  " is not supported (8, 16, 24 or 32-bit PCM, or 32 or 64-bit float expected)";
    else
        problem = "not a WAV or AIFF file";
    return nullptr;
}

// True when the header claims no more samples than the file can hold: exactly for a WAV file
// (whose data chunk start is known), within the header's few bytes for AIFF; both store samples
// uncompressed.
bool lengthFitsFile(const juce::AudioFormatReader& reader, const WavLayout& layout, juce::int64 fileSize)
{
    if (reader.lengthInSamples < 0)
        return false;
    const juce::int64 dataBytes =
        (layout.isWav && layout.dataStart >= 0) ? fileSize - layout.dataStart : fileSize;
    const auto frameBytes =
        std::max<juce::int64>(1, juce::int64(reader.numChannels) * reader.bitsPerSample / 8);
    return reader.lengthInSamples <= dataBytes / frameBytes;
}

// Whole numbers (rates, seconds) without a decimal point.
juce::String formatNumber(double value)
{
    if (std::abs(value) < 1e15 && value == std::floor(value))
        return juce::String(static_cast<juce::int64>(value));
    return juce::String(value);
}
} // namespace

Result readInputAudio(const juce::File& input, double tailSeconds)
{
    juce::String problem;
    const auto layout = scanInput(input);
    auto reader = openReader(input, layout, problem);
    if (reader == nullptr)
        return unreadable(input, problem);

    if (reader->numChannels < 1 || reader->numChannels > 2)
        return unreadable(input, juce::String(reader->numChannels) + " channels (mono or stereo expected)");

    const double sampleRate = reader->sampleRate;
    if (!render_limits::isRunnableSampleRate(sampleRate))
        return unreadable(input, "a sample rate of " + formatNumber(sampleRate) + " Hz is outside " +
                                     formatNumber(render_limits::lowestSampleRate) + " to " +
                                     formatNumber(render_limits::highestSampleRate) +
                                     " Hz, the rates audio interfaces run");

    const juce::int64 fileSize = input.getSize();
    if (!lengthFitsFile(*reader, layout, fileSize))
        return unreadable(input, "the header claims " + juce::String(reader->lengthInSamples) +
                                     " samples, more than the file's " + juce::String(fileSize) +
                                     " bytes hold");

    const juce::int64 inputLength = reader->lengthInSamples;
    if (inputLength > render_limits::longestRender)
        return unreadable(input, "longer than " + juce::String(render_limits::longestRender) + " samples");
    const auto tailLength = static_cast<juce::int64>(std::ceil(tailSeconds * sampleRate));
    if (tailLength > render_limits::longestRender - inputLength)
        return CommandLineError{"--tail " + formatNumber(tailSeconds) + " at " + formatNumber(sampleRate) +
                                    " Hz makes the render longer than " +
                                    juce::String(render_limits::longestRender) + " samples",
                                2};

    // Both lengths are now at most longestRender, so the buffer's int sizes cannot overflow.
    InputAudio result;
    result.sampleRate = sampleRate;
    const int channels = static_cast<int>(reader->numChannels);
    result.audio.setSize(channels, static_cast<int>(inputLength + tailLength));
    result.audio.clear();
    if (!reader->read(&result.audio, 0, static_cast<int>(inputLength), 0, true, true))
        return unreadable(input, "reading the samples failed");
    return result;
}
