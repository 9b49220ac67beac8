/*
 * Parses jittle-render's arguments into RenderOptions in a single pass. An ArgumentReader hands
 * out option values and checks numbers, and each option branch returns an exit-2 CommandLineError
 * at the first bad value. Arguments not starting with '-', and a lone '-', are collected as file
 * names. After the loop, the listing options return at once; otherwise exactly two files are
 * required, both resolved against the working directory, and maxBlock defaults to block.
 */
#include "render/RenderOptions.h"

#include "state/NumberText.h"

#include <cmath>

namespace
{
// A cursor over the arguments; each accessor advances index past what it consumes, so an option's
// value is never read again as an option.
struct ArgumentReader
{
    const juce::StringArray& args;
    int index = 0;

    bool atEnd() const { return index >= args.size(); }
    juce::String next() { return args[index++]; }

    // The value is taken as it stands even when it starts with '-', so "--set --bpm" stores the
    // assignment text "--bpm".
    std::optional<juce::String> valueFor(const juce::String& option, CommandLineError& error)
    {
        if (atEnd())
        {
            error = {option + " needs a value", 2};
            return std::nullopt;
        }
        return next();
    }

    std::optional<double> numberFor(const juce::String& option, CommandLineError& error)
    {
        auto text = valueFor(option, error);
        if (!text)
            return std::nullopt;
        // Text that parseFinite rejects becomes an error quoting it; in either failure case the
        // caller gets an empty optional and finds the message in error.
        auto number = NumberText::parseFinite(*text);
        if (!number)
            error = {option + " takes a number, got '" + *text + "'", 2};
        return number;
    }

    std::optional<int> blockSizeFor(const juce::String& option, CommandLineError& error)
    {
        auto number = numberFor(option, error);
        if (!number)
            return std::nullopt;
        // Whole numbers from 1 to 1048576 only: 512 passes, while 0, 512.5 and 2000000 are
        // refused, and the bound keeps the int cast exact.
        if (*number < 1.0 || *number > 1048576.0 || *number != std::floor(*number))
        {
            error = {option + " takes a whole number of samples from 1 to 1048576", 2};
            return std::nullopt;
        }
        return static_cast<int>(*number);
    }
};
} // namespace

std::variant<RenderOptions, CommandLineError> parseRenderOptions(const juce::StringArray& args)
{
    RenderOptions options;
    CommandLineError error;
    ArgumentReader reader{args};
    juce::StringArray positional;

    // By the time fail is called the reader has already filled error, so each branch only has to
    // return it.
    auto fail = [&error]() -> std::variant<RenderOptions, CommandLineError> { return error; };

    while (!reader.atEnd())
    {
        const auto arg = reader.next();
        if (arg == "--set")
        {
            auto value = reader.valueFor(arg, error);
            if (!value)
                return fail();
            options.assignments.add(*value);
        }
        else if (arg == "--at")
        {
            auto seconds = reader.numberFor(arg, error);
            if (!seconds)
                return fail();
            // The time is read and checked before the assignment text is consumed, so "--at -1
            // x=1" fails on the time.
            if (*seconds < 0.0)
                return CommandLineError{"--at takes a time of 0 seconds or more", 2};
            auto value = reader.valueFor(arg, error);
            if (!value)
                return fail();
            options.changes.add({*seconds, *value});
        }
        else if (arg == "--preset")
        {
            auto value = reader.valueFor(arg, error);
            if (!value)
                return fail();
            options.preset = *value;
        }
        else if (arg == "--bpm")
        {
            auto value = reader.numberFor(arg, error);
            if (!value)
                return fail();
            // Zero and negative tempos are refused because OfflinePlayHead divides by the tempo to
            // turn song position into seconds.
            if (*value <= 0.0)
                return CommandLineError{"--bpm takes a tempo above 0", 2};
            options.bpm = *value;
        }
        else if (arg == "--ppq")
        {
            auto value = reader.numberFor(arg, error);
            if (!value)
                return fail();
            options.ppq = *value;
        }
        else if (arg == "--stopped")
            options.playing = false;
        else if (arg == "--no-tempo")
            options.hasTempo = false;
        else if (arg == "--no-position")
            options.hasPosition = false;
        else if (arg == "--no-playhead")
            options.hasPlayHead = false;
        else if (arg == "--block" || arg == "--max-block")
        {
            // Both options share one range check, and the conditional picks the field that
            // receives the value.
            auto value = reader.blockSizeFor(arg, error);
            if (!value)
                return fail();
            (arg == "--block" ? options.block : options.maxBlock) = *value;
        }
        else if (arg == "--host-tick")
        {
            auto value = reader.numberFor(arg, error);
            if (!value)
                return fail();
            // A whole number from 1 to a million; 0 is refused here, while OfflinePlayHead treats
            // a tick of 0 as reporting the position exactly.
            if (*value < 1.0 || *value > 1.0e6 || *value != std::floor(*value))
                return CommandLineError{
                    "--host-tick takes a whole number of ticks per quarter note from 1 to "
                    "1000000",
                    2};
            options.hostTick = static_cast<int>(*value);
        }
        else if (arg == "--preroll")
        {
            auto value = reader.numberFor(arg, error);
            if (!value)
                return fail();
            // Capped at an hour; runPreroll counts these samples in 64 bits, so an hour at any
            // rate stays exact.
            if (*value < 0.0 || *value > 3600.0)
                return CommandLineError{"--preroll takes 0 to 3600 seconds", 2};
            options.prerollSeconds = *value;
        }
        else if (arg == "--roll-in")
        {
            auto value = reader.numberFor(arg, error);
            if (!value)
                return fail();
            // A whole sample count up to 10 million, which fits the int field; renderOffline
            // begins its blocks this many samples before the output's first sample.
            if (*value < 0.0 || *value > 1.0e7 || *value != std::floor(*value))
                return CommandLineError{"--roll-in takes a whole number of samples from 0 to 10000000", 2};
            options.rollIn = static_cast<int>(*value);
        }
        else if (arg == "--host-samples")
        {
            auto value = reader.valueFor(arg, error);
            if (!value)
                return fail();
            if (*value == "exact")
                options.hostSamples = HostSamples::exact;
            else if (*value == "clamped")
                options.hostSamples = HostSamples::clamped;
            else if (*value == "none")
                options.hostSamples = HostSamples::none;
            else
                return CommandLineError{"--host-samples takes exact, clamped or none, got '" + *value + "'",
                                        2};
        }
        else if (arg == "--tail")
        {
            auto value = reader.numberFor(arg, error);
            if (!value)
                return fail();
            // Capped at an hour, like the preroll; readInputAudio receives it as the length added
            // after the input.
            if (*value < 0.0 || *value > 3600.0)
                return CommandLineError{"--tail takes 0 to 3600 seconds", 2};
            options.tailSeconds = *value;
        }
        else if (arg == "--format")
        {
            auto value = reader.valueFor(arg, error);
            if (!value)
                return fail();
            if (*value == "f32")
                options.format = SampleFormat::float32;
            else if (*value == "s24")
                options.format = SampleFormat::int24;
            else if (*value == "s16")
                options.format = SampleFormat::int16;
            else
                return CommandLineError{"--format takes f32, s24 or s16, got '" + *value + "'", 2};
        }
        else if (arg == "--trace")
        {
            auto value = reader.valueFor(arg, error);
            if (!value)
                return fail();
            // Resolved against the working directory at parse time, like the two file arguments.
            options.trace = juce::File::getCurrentWorkingDirectory().getChildFile(*value);
        }
        else if (arg == "--list-params")
            options.listParams = true;
        else if (arg == "--list-presets")
            options.listPresets = true;
        else if (arg == "--quiet")
            options.quiet = true;
        else if (arg.startsWith("-") && arg.length() > 1)
            return CommandLineError{"unknown option '" + arg + "'", 2};
        else
            positional.add(arg);
    }

    if (options.listParams || options.listPresets)
        return options;

    // Exactly two files are required: "a.wav" alone is refused with "got 1 file arguments".
    if (positional.size() != 2)
        return CommandLineError{"expected INPUT.wav and OUTPUT.wav (got " + juce::String(positional.size()) +
                                    " file arguments)",
                                2};

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    options.input = cwd.getChildFile(positional[0]);
    options.output = cwd.getChildFile(positional[1]);
    // Only the input's existence is checked here; the output is not.
    if (!options.input.existsAsFile())
        return CommandLineError{"input file not found: " + positional[0], 2};
    // --max-block never accepts 0, so a 0 here means it was not given; it then follows --block,
    // and prepareToPlay is told the block size actually used.
    if (options.maxBlock == 0)
        options.maxBlock = options.block;
    return options;
}

juce::String renderUsage()
{
    // The usage text that main hands to runToolMain, listing the options parsed above.
    return "usage: jittle-render INPUT.wav OUTPUT.wav [--set ID=VALUE]... [--at SECONDS ID=VALUE]...\n"
           "       [--preset NAME|FILE] [--bpm X] [--ppq X] [--stopped] [--no-tempo] [--no-position]\n"
           "       [--no-playhead] [--block N] [--max-block N] [--host-tick N] [--preroll SECONDS]\n"
           "       [--roll-in SAMPLES] [--host-samples exact|clamped|none]\n"
           "       [--tail SECONDS] [--format f32|s24|s16] [--trace FILE] [--quiet]\n"
           "       jittle-render --list-params | --list-presets\n";
}
