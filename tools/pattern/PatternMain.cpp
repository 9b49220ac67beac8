/*
 * Command-line entry of the pattern tool: it parses the options, builds a processor with the
 * preset and then the --set values applied, lays out a host timeline for the requested bars, and
 * works out one pattern per seed, or a single one. It then either prints each pattern as text or
 * paints one picture: a seed sheet, a single pattern, or a single pattern with the input and its
 * rendered output under it, written as a PNG. Every refusal returns before anything is printed or
 * written.
 */
#include "common/FileArguments.h"
#include "common/ParameterArgs.h"
#include "common/PngFile.h"
#include "common/PresetArgs.h"
#include "common/ToolMain.h"
#include "pattern/Pattern.h"
#include "pattern/PatternAudio.h"
#include "pattern/PatternCaption.h"
#include "pattern/PatternOptions.h"
#include "pattern/PatternPicture.h"
#include "pattern/PatternText.h"
#include "pattern/PatternWork.h"
#include "processor/JittleAudioProcessor.h"

#include <iostream>

namespace
{
// Without an input file the pattern is worked out at this rate; with one, at the file's.
constexpr double defaultSampleRate = 48000.0;

int refuse(const CommandLineError& error)
{
    return refuseRun("jittle-pattern", error);
}

int run(const juce::StringArray& args)
{
    auto parsed = parsePatternOptions(args);
    if (auto* error = std::get_if<CommandLineError>(&parsed))
        return refuse(*error);
    const auto& options = std::get<PatternOptions>(parsed);
    std::vector<WrittenFile> written;
    // With --text nothing is written, so only the input file is checked.
    if (!options.text)
        written.push_back({"output", options.output});
    if (auto error = refuseUnsafeFiles(options.input, written))
        return refuse(*error);

    JittleAudioProcessor processor;
    CommandLineError assignmentError;
    // Assignments are parsed against the processor's parameter tree before the input is read, so a
    // bad --set is refused without reading any audio.
    const auto parsedAssignments = parseAssignments(options.assignments, processor.apvts, assignmentError);
    if (!parsedAssignments)
        return refuse(assignmentError);
    const auto& assignments = *parsedAssignments;

    // Read and checked by the renderer's own reader, so the same files are refused the same way.
    std::optional<InputAudio> input;
    if (options.input != juce::File())
    {
        auto read = readInputAudio(options.input, 0.0);
        if (auto* error = std::get_if<CommandLineError>(&read))
            return refuse(*error);
        input = std::move(std::get<InputAudio>(read));
    }

    CommandLineError presetError;
    if (!applyPresetThenAssignments(processor, options.preset, assignments, presetError))
        return refuse(presetError);

    const auto host = HostTimeline::forBars(input ? input->sampleRate : defaultSampleRate, options.bpm,
                                            options.ppq, options.block, options.bars);
    // Seeds 3-10 make 8 walks; without --seeds there is one.
    const int walks = options.hasSeeds ? options.lastSeed - options.firstSeed + 1 : 1;
    if (auto error = checkPatternWork(host, walks, input.has_value()))
        return refuse(*error);
    const auto params = processor.readParameterSnapshot();

    std::vector<Pattern> patterns;
    if (options.hasSeeds)
    {
        for (int seed = options.firstSeed; seed <= options.lastSeed; ++seed)
        {
            // Each seed gets its own copy of the snapshot, differing only in its seed.
            auto seeded = params;
            seeded.seed = seed;
            patterns.push_back(makePattern(seeded, host, input ? &input->audio : nullptr));
        }
    }
    else
        patterns.push_back(makePattern(params, host, input ? &input->audio : nullptr));
    // The picture's header describes the unseeded snapshot, while text output describes each
    // pattern's own parameters.
    const auto caption = PatternCaption::describe(params, options.bpm);

    if (options.text)
    {
        for (const auto& pattern : patterns)
            std::cout << patternText(pattern, PatternCaption::describe(pattern.params, options.bpm));
        return 0;
    }

    juce::Image picture;
    if (options.hasSeeds)
        picture = paintSeedSheet(patterns, caption);
    else if (input)
    {
        // Only a single pattern with input is rendered through the processor; the parser refuses
        // --seeds together with --input, so a sheet never reaches here with audio.
        const auto rendered = renderPattern(processor, *input, host);
        picture = paintPattern(patterns.front(), caption, &rendered);
    }
    else
        picture = paintPattern(patterns.front(), caption, nullptr);

    // A failed write is refused with code 1, apart from the argument errors, which carry code 2.
    if (!writePngFile(picture, options.output))
        return refuse({"cannot write " + options.output.getFullPathName(), 1});
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    return runToolMain(argc, argv, patternUsage(), run);
}
