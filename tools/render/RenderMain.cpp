#include "common/ParameterArgs.h"
#include "common/ToolMain.h"
#include "common/PresetArgs.h"
#include "processor/JittleAudioProcessor.h"
#include "render/OfflineRender.h"
#include "render/RenderOptions.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>
#include <unistd.h>

namespace
{
int refuse(const CommandLineError& error)
{
    return refuseRun("jittle-render", error);
}

int bitsFor(SampleFormat format)
{
    switch (format)
    {
    case SampleFormat::int16:
        return 16;
    case SampleFormat::int24:
        return 24;
    case SampleFormat::float32:
        break;
    }
    return 32;
}

// Writes to a temporary file beside the target and renames it at the end, so a failed run
// never leaves a partial or clobbered output.
bool writeWav(const juce::File& target, const juce::AudioBuffer<float>& audio, double sampleRate, SampleFormat format)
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
                                bitsFor(format), {}, 0));
        if (writer == nullptr)
            return false;
        stream.release(); // the writer owns it now
        if (!writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()))
            return false;
        if (!writer->flush())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}

void showProgress(double fraction)
{
    const int width = 40;
    const int filled = static_cast<int>(fraction * width);
    std::cerr << "\r[" << std::string(static_cast<size_t>(filled), '#')
              << std::string(static_cast<size_t>(width - filled), ' ') << "] " << static_cast<int>(fraction * 100)
              << "%" << std::flush;
}

int run(const juce::StringArray& args)
{
    auto parsed = parseRenderOptions(args);
    if (auto* error = std::get_if<CommandLineError>(&parsed))
        return refuse(*error);
    auto& options = std::get<RenderOptions>(parsed);

    JittleAudioProcessor processor;
    if (options.listParams)
    {
        std::cout << describeParameters(processor);
        return 0;
    }
    if (options.listPresets)
    {
        std::cout << describePresets(processor);
        return 0;
    }

    juce::Array<ParameterAssignment> assignments;
    for (const auto& text : options.assignments)
    {
        CommandLineError error;
        auto assignment = parseAssignment(text, processor.apvts, error);
        if (!assignment)
            return refuse(error);
        assignments.add(*assignment);
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(options.input));
    if (reader == nullptr || reader->numChannels < 1 || reader->numChannels > 2 || reader->sampleRate <= 0.0)
        return refuse({ "cannot read audio from " + options.input.getFullPathName()
                            + " (mono or stereo WAV or AIFF expected)",
                        1 });
    const double sampleRate = reader->sampleRate;
    if (reader->lengthInSamples > std::numeric_limits<int>::max() / 2)
        return refuse({ "input is too long: " + options.input.getFullPathName(), 1 });

    juce::Array<ScheduledChange> changes;
    for (const auto& change : options.changes)
    {
        CommandLineError error;
        auto assignment = parseAssignment(change.assignment, processor.apvts, error);
        if (!assignment)
            return refuse(error);
        const auto sample = static_cast<juce::int64>(std::ceil(change.seconds * sampleRate));
        changes.add({ sample, [&processor, a = *assignment] { applyAssignment(a, processor.apvts); } });
    }

    const int inputLength = static_cast<int>(reader->lengthInSamples);
    const int tailLength = static_cast<int>(std::ceil(options.tailSeconds * sampleRate));
    const int channels = static_cast<int>(reader->numChannels);
    juce::AudioBuffer<float> audio(channels, inputLength + tailLength);
    audio.clear();
    if (!reader->read(&audio, 0, inputLength, 0, true, true))
        return refuse({ "cannot read audio from " + options.input.getFullPathName(), 1 });
    reader.reset();

    if (options.preset.isNotEmpty())
    {
        CommandLineError error;
        if (!applyPresetArgument(processor, options.preset, error))
            return refuse(error);
    }
    for (const auto& assignment : assignments)
        applyAssignment(assignment, processor.apvts);

    std::unique_ptr<juce::FileOutputStream> trace;
    if (options.trace != juce::File())
    {
        options.trace.deleteFile();
        trace = std::make_unique<juce::FileOutputStream>(options.trace);
        if (!trace->openedOk())
            return refuse({ "cannot write trace file " + options.trace.getFullPathName(), 1 });
    }

    const bool showBar = !options.quiet && isatty(STDERR_FILENO) != 0;
    renderOffline(processor, audio, sampleRate, options, changes, trace.get(),
                  showBar ? std::function<void(double)>(showProgress) : std::function<void(double)>());
    if (showBar)
        std::cerr << std::endl;
    if (trace != nullptr)
        trace->flush();

    if (!writeWav(options.output, audio, sampleRate, options.format))
        return refuse({ "cannot write output file " + options.output.getFullPathName(), 1 });
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    return runToolMain(argc, argv, renderUsage(), run);
}
