#include "common/DemoLoop.h"
#include "common/FileArguments.h"
#include "common/ParameterArgs.h"
#include "common/ToolMain.h"
#include "common/WavFile.h"

#include <cmath>

// jittle-demo-loop OUTPUT.wav [BARS]: writes the synthesised demo loop at 48 kHz, 120 BPM.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr double bpm = 120.0;
constexpr int defaultBars = 4, mostBars = 64;
const juce::String usageLine = "usage: jittle-demo-loop OUTPUT.wav [BARS]";

juce::String usage()
{
    return usageLine +
           "\n"
           "Writes the synthesised drum-and-chord loop: BARS bars (1 to 64, default 4) at 120 BPM,\n"
           "48 kHz stereo, 32-bit float, peaking below -1 dBFS.\n";
}

int refuse(const CommandLineError& error)
{
    return refuseRun("jittle-demo-loop", error);
}

int run(const juce::StringArray& args)
{
    // Anything that looks like an option is one this tool does not know: it takes none but --help, and
    // a name such as "--help" must never become a file.
    for (const auto& arg : args)
        if (arg.startsWith("-") && arg.length() > 1 && !NumberText::parseFinite(arg))
            return refuse({"unknown option '" + arg + "' (" + usageLine + ")", 2});
    if (args.isEmpty() || args.size() > 2)
        return refuse({"expected OUTPUT.wav and at most BARS (" + usageLine + ")", 2});

    int bars = defaultBars;
    if (args.size() == 2)
    {
        const auto number = NumberText::parseFinite(args[1]);
        if (!number || *number != std::floor(*number) || *number < 1.0 || *number > mostBars)
            return refuse(
                {"BARS takes a whole number from 1 to " + juce::String(mostBars) + ", got '" + args[1] + "'",
                 2});
        bars = static_cast<int>(*number);
    }

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(args[0]);
    if (auto error = refuseUnsafeFiles({}, {{"output", file}}))
        return refuse(*error);
    const auto loop = makeDemoLoop(sampleRate, bpm, bars);
    if (!writeWavFile(file, loop, sampleRate, 32))
        return refuse({"cannot write " + file.getFullPathName(), 1});
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    return runToolMain(argc, argv, usage(), run);
}
