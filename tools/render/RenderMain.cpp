/*
 * Command-line entry for jittle-render. It parses the options, then either lists parameters or
 * presets, or reads the input WAV, schedules the --at changes, applies the preset and the --set
 * assignments, renders through the processor in place, and writes the output WAV and any trace.
 * Every refusal goes through refuse with the error's exit code, and allocation failure is caught
 * around the whole run.
 */
#include "common/ParameterArgs.h"
#include "common/PresetArgs.h"
#include "common/ToolMain.h"
#include "common/WavFile.h"
#include "processor/JittleAudioProcessor.h"
#include "render/OfflineRender.h"
#include "render/RenderLimits.h"
#include "render/RenderOptions.h"
#include "render/RenderPaths.h"
#include "render/TraceFile.h"
#include "render/WavInput.h"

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

// Maps the output format to a WAV bit depth; float32, and any value not listed, falls through to
// 32.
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

void showProgress(double fraction)
{
    const int width = 40;
    // Truncates: at 0.5 the bar fills 20 of 40 cells and shows 50%, and the leading carriage
    // return redraws the same terminal line.
    const int filled = static_cast<int>(fraction * width);
    std::cerr << "\r[" << std::string(static_cast<size_t>(filled), '#')
              << std::string(static_cast<size_t>(width - filled), ' ') << "] "
              << static_cast<int>(fraction * 100) << "%" << std::flush;
}

int run(const juce::StringArray& args)
{
    auto parsed = parseRenderOptions(args);
    if (auto* error = std::get_if<CommandLineError>(&parsed))
        return refuse(*error);
    auto& options = std::get<RenderOptions>(parsed);

    JittleAudioProcessor processor;
    // Listing needs only a constructed processor, so it comes before the path checks and the input
    // is never read.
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
    if (auto error = checkRenderPaths(options))
        return refuse(*error);

    CommandLineError assignmentError;
    const auto parsedAssignments = parseAssignments(options.assignments, processor.apvts, assignmentError);
    if (!parsedAssignments)
        return refuse(assignmentError);
    const auto& assignments = *parsedAssignments;

    auto input = readInputAudio(options.input, options.tailSeconds);
    if (auto* error = std::get_if<CommandLineError>(&input))
        return refuse(*error);
    auto& audio = std::get<InputAudio>(input).audio;
    const double sampleRate = std::get<InputAudio>(input).sampleRate;

    juce::Array<ScheduledChange> changes;
    for (const auto& change : options.changes)
    {
        CommandLineError error;
        auto assignment = parseAssignment(change.assignment, processor.apvts, error);
        if (!assignment)
            return refuse(error);
        // The change is due at the first sample at or after its time; renderOffline applies it at
        // the start of the first block that begins at or after that sample.
        const auto sample = render_limits::sampleAtOrAfter(change.seconds, sampleRate);
        // The lambda holds the processor by reference; it is only called inside renderOffline,
        // while processor is still alive in this frame.
        changes.add({sample, [&processor, a = *assignment] { applyAssignment(a, processor.apvts); }});
    }

    CommandLineError presetError;
    // Applied before rendering, so the processor starts from the preset plus the --set
    // assignments, and the --at changes act on top of that.
    if (!applyPresetThenAssignments(processor, options.preset, assignments, presetError))
        return refuse(presetError);

    std::unique_ptr<TraceFile> trace;
    if (options.trace != juce::File())
    {
        trace = std::make_unique<TraceFile>(options.trace);
        if (!trace->openedOk())
            return refuse({"cannot write trace file " + options.trace.getFullPathName(), 1});
    }

    // The bar is drawn only when stderr is a terminal, so redirected output gets no
    // carriage-return lines.
    const bool showBar = !options.quiet && isatty(STDERR_FILENO) != 0;
    renderOffline(processor, audio, sampleRate, options, changes,
                  trace != nullptr ? trace->getStream() : nullptr,
                  showBar ? std::function<void(double)>(showProgress) : std::function<void(double)>());
    if (showBar)
        std::cerr << std::endl;

    if (!writeWavFile(options.output, audio, sampleRate, bitsFor(options.format)))
        return refuse({"cannot write output file " + options.output.getFullPathName(), 1});
    // The trace is committed only after the output WAV has been written successfully.
    if (trace != nullptr && !trace->commit())
        return refuse({"cannot write trace file " + options.trace.getFullPathName(), 1});
    return 0;
}

// Allocation failure (an input or tail too large for this machine's memory) ends the run with
// one line rather than an abort.
int runWithinMemory(const juce::StringArray& args)
{
    try
    {
        return run(args);
    }
    catch (const std::bad_alloc&)
    {
        return refuse({"not enough memory for this render", 1});
    }
}
} // namespace

int main(int argc, char* argv[])
{
    return runToolMain(argc, argv, renderUsage(), runWithinMemory);
}
