/*
 * Turns the snapshot tool's arguments into SnapshotOptions in one pass. Options that take a value
 * consume the next argument, and the whole-number options share a table of names, bounds and
 * member pointers. Anything that does not start with a dash is positional. Exactly one positional,
 * the output, is accepted and resolved against the working directory. frameFile and snapshotUsage
 * supply the sequence file names and the help text.
 */
#include "snapshot/SnapshotOptions.h"

#include "common/ParameterArgs.h"
#include "state/WindowScale.h"

#include <cmath>

namespace
{
constexpr double minScale = WindowScale::smallest;
constexpr double maxScale = WindowScale::largest;
constexpr double maxPlaySeconds = 600.0;

// One whole-number option: its flag, its inclusive bounds and the SnapshotOptions member it writes
// through a pointer-to-member, so a new whole-number option needs only a table row.
struct WholeNumberOption
{
    const char* name;
    int low;
    int high;
    int SnapshotOptions::*field;
};

// --frames has a floor of 1: the default 0 selects the single-picture mode, which --frames cannot
// request.
constexpr WholeNumberOption wholeNumberOptions[] = {
    {"--ticks", 0, 100000, &SnapshotOptions::ticks},
    {"--frames", 1, 10000, &SnapshotOptions::frames},
};

const WholeNumberOption* findWholeNumberOption(const juce::String& arg)
{
    for (const auto& option : wholeNumberOptions)
        if (arg == option.name)
            return &option;
    return nullptr;
}
} // namespace

std::variant<SnapshotOptions, CommandLineError> parseSnapshotOptions(const juce::StringArray& args)
{
    SnapshotOptions options;
    juce::StringArray positional;

    for (int index = 0; index < args.size(); ++index)
    {
        const auto arg = args[index];
        const bool takesValue = arg == "--scale" || arg == "--preset" || arg == "--set" || arg == "--play" ||
                                findWholeNumberOption(arg) != nullptr;
        // A value-taking flag given as the last argument is refused here, before args[++index]
        // would read past the end.
        if (takesValue && index + 1 >= args.size())
            return CommandLineError{arg + " needs a value", 2};
        // Consuming the value here means a value that begins with a dash, such as one passed to
        // --set, is never parsed as an option.
        const auto value = takesValue ? args[++index] : juce::String();

        if (arg == "--scale")
        {
            const auto number = NumberText::parseFinite(value);
            // A value that is not a finite number, or that lies outside WindowScale's smallest to
            // largest, is refused.
            if (!number || *number < minScale || *number > maxScale)
                return CommandLineError{"--scale takes a number from 0.6 to 1.3, got '" + value + "'", 2};
            options.scale = static_cast<float>(*number);
        }
        else if (arg == "--preset")
            options.preset = value;
        else if (arg == "--set")
            options.assignments.add(value);
        else if (const auto* option = findWholeNumberOption(arg))
        {
            const auto number = NumberText::parseFinite(value);
            // A value like 2.5 fails the floor test, and the range is checked on the double before
            // the cast to int, so an out-of-range value cannot overflow the int.
            if (!number || *number < option->low || *number > option->high || *number != std::floor(*number))
                return CommandLineError{arg + " takes a whole number from " + juce::String(option->low) +
                                            " to " + juce::String(option->high) + ", got '" + value + "'",
                                        2};
            options.*(option->field) = static_cast<int>(*number);
        }
        else if (arg == "--play")
        {
            const auto number = NumberText::parseFinite(value);
            // Written as a negated range, so a NaN would also be refused.
            if (!number || !(*number >= 0.0 && *number <= maxPlaySeconds))
                return CommandLineError{"--play takes seconds from 0 to 600, got '" + value + "'", 2};
            options.playSeconds = *number;
        }
        else if (arg == "--lightning")
            options.lightning = true;
        else if (arg.startsWith("-") && arg != "-")
            return CommandLineError{"unknown option '" + arg + "'", 2};
        else
            positional.add(arg);
    }

    // With no positional the output is reported missing; with two or more, the second one is named
    // as unexpected.
    if (positional.size() != 1)
        return CommandLineError{positional.isEmpty() ? juce::String("missing OUTPUT.png")
                                                     : "unexpected argument '" + positional[1] + "'",
                                2};
    // A relative path is resolved against the current working directory.
    options.output = juce::File::getCurrentWorkingDirectory().getChildFile(positional[0]);
    return options;
}

juce::File frameFile(const juce::File& output, int index)
{
    // An output without an extension gets .png: "shot" gives "shot-000.png", and "a.png" at index
    // 12 gives "a-012.png"; indices past 999 keep all their digits.
    const auto extension =
        output.getFileExtension().isNotEmpty() ? output.getFileExtension() : juce::String(".png");
    return output.getSiblingFile(output.getFileNameWithoutExtension() + "-" +
                                 juce::String(index).paddedLeft('0', 3) + extension);
}

juce::String snapshotUsage()
{
    return "usage: jittle-snapshot OUTPUT.png [--scale S] [--preset NAME|FILE] [--set ID=VALUE]... [--ticks "
           "N]\n"
           "                      [--lightning] [--play SECONDS] [--frames N]\n"
           "  --scale S          window scale, 0.6 to 1.3 (default 1.0): 558 x 708 pixels at 1.0\n"
           "  --preset NAME|FILE load a factory preset by name, or a preset file, before the --set values\n"
           "  --set ID=VALUE     set a parameter to a real value in its own units; repeatable\n"
           "  --ticks N          run N frames of the window's 30 Hz timer before the picture (default 0)\n"
           "  --lightning        turn the lightning animation on\n"
           "  --play SECONDS     the host plays a built-in drum loop through the plug-in this long, the\n"
           "                     window's timer ticking 30 times a second, before the picture\n"
           "  --frames N         write N pictures, one per tick, as OUTPUT-000.png, OUTPUT-001.png, ...\n"
           "                     (the loop keeps playing between them when --play is given)\n";
}
