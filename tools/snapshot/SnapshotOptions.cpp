#include "snapshot/SnapshotOptions.h"

#include "common/ParameterArgs.h"

#include <cmath>

namespace
{
constexpr double minScale = 0.6;
constexpr double maxScale = 1.3;
constexpr double maxTicks = 100000.0;
} // namespace

std::variant<SnapshotOptions, CommandLineError> parseSnapshotOptions(const juce::StringArray& args)
{
    SnapshotOptions options;
    juce::StringArray positional;

    for (int index = 0; index < args.size(); ++index)
    {
        const auto arg = args[index];
        const bool takesValue = arg == "--scale" || arg == "--preset" || arg == "--set" || arg == "--ticks";
        if (takesValue && index + 1 >= args.size())
            return CommandLineError{arg + " needs a value", 2};
        const auto value = takesValue ? args[++index] : juce::String();

        if (arg == "--scale")
        {
            const auto number = parseNumber(value);
            if (!number || *number < minScale || *number > maxScale)
                return CommandLineError{"--scale takes a number from 0.6 to 1.3, got '" + value + "'", 2};
            options.scale = static_cast<float>(*number);
        }
        else if (arg == "--preset")
            options.preset = value;
        else if (arg == "--set")
            options.assignments.add(value);
        else if (arg == "--ticks")
        {
            const auto number = parseNumber(value);
            if (!number || *number < 0.0 || *number > maxTicks || *number != std::floor(*number))
                return CommandLineError{"--ticks takes a whole number from 0 to 100000, got '" + value + "'",
                                        2};
            options.ticks = static_cast<int>(*number);
        }
        else if (arg == "--lightning")
            options.lightning = true;
        else if (arg.startsWith("-") && arg != "-")
            return CommandLineError{"unknown option '" + arg + "'", 2};
        else
            positional.add(arg);
    }

    if (positional.size() != 1)
        return CommandLineError{positional.isEmpty() ? juce::String("missing OUTPUT.png")
                                                     : "unexpected argument '" + positional[1] + "'",
                                2};
    options.output = juce::File::getCurrentWorkingDirectory().getChildFile(positional[0]);
    return options;
}

juce::String snapshotUsage()
{
    return "usage: jittle-snapshot OUTPUT.png [--scale S] [--preset NAME|FILE] [--set ID=VALUE]... [--ticks "
           "N]\n"
           "                      [--lightning]\n"
           "  --scale S          window scale, 0.6 to 1.3 (default 1.0): 558 x 708 pixels at 1.0\n"
           "  --preset NAME|FILE load a factory preset by name, or a preset file, before the --set values\n"
           "  --set ID=VALUE     set a parameter to a real value in its own units; repeatable\n"
           "  --ticks N          run N frames of the window's 30 Hz timer before the picture (default 0)\n"
           "  --lightning        turn the lightning animation on\n";
}
