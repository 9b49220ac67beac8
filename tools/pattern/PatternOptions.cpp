/*
 * Reads the pattern tool's command line into PatternOptions, refusing the first bad argument with
 * a message and code 2. An option that takes a value consumes the next argument, numeric values
 * are range-checked as they are met, and an argument that is not an option is kept as a file
 * argument. After the loop, the file arguments, --text, --seeds and --input are checked against
 * each other. The ranges keep the timeline finite and its positions within double precision.
 */
#include "pattern/PatternOptions.h"

#include "common/ParameterArgs.h"
#include "engine/StepClock.h"

#include <cmath>
#include <limits>
#include <optional>

namespace
{
constexpr int maxBars = 64;
constexpr int maxSeedsOnASheet = 256;
constexpr int lowestSeed = 1, highestSeed = 9999; // the SEED knob's range

// The tempos the engine follows. It plays any other at the nearer of these, where a timeline laid out
// at the tempo given would draw steps the render never takes (and a tempo near 0 makes it endless).
const double slowestTempo = jittle::StepClock::usableTempo(0.0);
const double fastestTempo = jittle::StepClock::usableTempo(std::numeric_limits<double>::max());

// Song positions further off than a billion quarter notes (over fifteen years at 120 BPM) come from
// no song; there the positions the picture and the text place steps at run out of double precision.
constexpr double furthestPosition = 1.0e9;

// Accepts only finite whole numbers no larger than 1e9 in size, which keeps the cast within int's
// range: "4" gives 4, while "4.5" and "2e9" give nothing.
std::optional<int> wholeNumber(const juce::String& text)
{
    auto number = NumberText::parseFinite(text);
    if (!number || *number != std::floor(*number) || std::abs(*number) > 1.0e9)
        return std::nullopt;
    return static_cast<int>(*number);
}

// "A-B" or a single seed "A".
bool parseSeedRange(const juce::String& text, PatternOptions& options)
{
    // Without '-', the whole text serves as both first and last, so "7" is the range 7-7.
    const auto first = text.upToFirstOccurrenceOf("-", false, false);
    const auto last = text.containsChar('-') ? text.fromFirstOccurrenceOf("-", false, false) : first;
    const auto a = wholeNumber(first), b = wholeNumber(last);
    // At most 256 seeds: 1-256 gives b - a = 255 and passes, while 1-257 is refused.
    if (!a || !b || *a < lowestSeed || *b > highestSeed || *a > *b || *b - *a >= maxSeedsOnASheet)
        return false;
    options.hasSeeds = true;
    options.firstSeed = *a;
    options.lastSeed = *b;
    return true;
}
} // namespace

std::variant<PatternOptions, CommandLineError> parsePatternOptions(const juce::StringArray& args)
{
    PatternOptions options;
    juce::StringArray positional;
    for (int i = 0; i < args.size(); ++i)
    {
        // A lone "-" is not taken as an option and falls through to the file arguments.
        const auto arg = args[i];
        // A value-taking option given as the last argument is refused rather than reading past the
        // end.
        const bool takesValue = arg == "--set" || arg == "--preset" || arg == "--bpm" || arg == "--ppq" ||
                                arg == "--bars" || arg == "--block" || arg == "--input" || arg == "--seeds";
        if (takesValue && i + 1 >= args.size())
            return CommandLineError{arg + " needs a value", 2};
        // The ++i skips over the value, so the loop never mistakes it for an option or a file.
        const auto value = takesValue ? args[++i] : juce::String();

        // A repeated option overwrites the earlier value, except --set, which collects every
        // assignment in order.
        if (arg == "--set")
            options.assignments.add(value);
        else if (arg == "--preset")
            options.preset = value;
        else if (arg == "--bpm" || arg == "--ppq")
        {
            // Both options first take any finite number; --ppq is then held within plus or minus
            // 1e9 quarter notes and --bpm within the step clock's usable tempos, and values
            // outside are refused rather than clamped.
            auto number = NumberText::parseFinite(value);
            if (!number)
                return CommandLineError{arg + " takes a number, got '" + value + "'", 2};
            if (arg == "--ppq")
            {
                if (std::abs(*number) > furthestPosition)
                    return CommandLineError{
                        "--ppq takes a song position from -1e9 to 1e9 quarter notes, got '" + value + "'", 2};
                options.ppq = *number;
            }
            else if (*number < slowestTempo || *number > fastestTempo)
                return CommandLineError{"--bpm takes a tempo from " + juce::String(slowestTempo) + " to " +
                                            juce::String(fastestTempo) +
                                            ", the tempos Jittle follows; got '" + value + "'",
                                        2};
            else
                options.bpm = *number;
        }
        else if (arg == "--bars")
        {
            auto number = wholeNumber(value);
            if (!number || *number < 1 || *number > maxBars)
                return CommandLineError{"--bars takes a whole number from 1 to " + juce::String(maxBars) +
                                            ", got '" + value + "'",
                                        2};
            options.bars = *number;
        }
        else if (arg == "--block")
        {
            auto number = wholeNumber(value);
            // Block sizes run from 1 sample to 1048576 (2^20).
            if (!number || *number < 1 || *number > 1048576)
                return CommandLineError{"--block takes a whole number of samples from 1 to 1048576", 2};
            options.block = *number;
        }
        else if (arg == "--input")
            options.input = juce::File::getCurrentWorkingDirectory().getChildFile(value);
        else if (arg == "--seeds")
        {
            if (!parseSeedRange(value, options))
                return CommandLineError{"--seeds takes A-B, seeds from " + juce::String(lowestSeed) + " to " +
                                            juce::String(highestSeed) + ", A <= B, at most " +
                                            juce::String(maxSeedsOnASheet) + " of them; got '" + value + "'",
                                        2};
        }
        else if (arg == "--text")
            options.text = true;
        else if (arg.startsWith("-") && arg.length() > 1)
            return CommandLineError{"unknown option '" + arg + "'", 2};
        else
            positional.add(arg);
    }

    // With --text there must be no file arguments; otherwise there must be exactly one, the PNG
    // path.
    if (options.text && !positional.isEmpty())
        return CommandLineError{"--text prints the pattern instead of drawing it: give no OUTPUT.png", 2};
    if (!options.text && positional.size() != 1)
        return CommandLineError{
            "expected one OUTPUT.png (got " + juce::String(positional.size()) + " file arguments)", 2};
    if (!options.text)
        options.output = juce::File::getCurrentWorkingDirectory().getChildFile(positional[0]);
    if (options.input != juce::File())
    {
        // Checked after the loop, so the order in which --seeds and --input appear does not
        // matter.
        if (options.hasSeeds)
            return CommandLineError{"--seeds draws a sheet without waveforms: it cannot take --input", 2};
        if (!options.input.existsAsFile())
            return CommandLineError{"input file not found: " + options.input.getFullPathName(), 2};
    }
    return options;
}

juce::String patternUsage()
{
    return "usage: jittle-pattern OUTPUT.png [--set ID=VALUE]... [--preset NAME|FILE] [--bpm X] [--ppq X]\n"
           "       [--bars N] [--block N] [--input FILE] [--seeds A-B]\n"
           "       jittle-pattern --text [options]\n"
           "Draws the steps the plug-in will decide over N bars (default 4): REPEAT, REVERSE, STOP and\n"
           "SCRATCH events, GATE's closed steps, HALF's anchors and the sketch; with --input, the input and\n"
           "the rendered output under them. --seeds draws one strip per seed; --text prints the steps.\n";
}
