/*
 * Runs the jittle-demo-loop program, found beside the renderer, inside a fresh temporary folder,
 * and checks both its refusals and the WAV it writes. The fixture creates the folder in SetUp and
 * deletes it in TearDown. runInFolder starts the tool through a shell that first changes into the
 * folder, so relative output names land there. One test compares the folder listing before and
 * after each help or rejected call; the other reads the loop back and checks rate, channels,
 * length and peak.
 */
#include "support/ToolRefusals.h"
#include "support/WavFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace testing_support;

// jittle-demo-loop: a usage for --help and for what it does not know, never a file named after an
// option, and a loop that stays below full scale.
namespace
{
juce::File demoLoopTool()
{
    // JITTLE_RENDER_PATH is the renderer's path given by the build; the tool sits in the same
    // directory.
    return juce::File(JITTLE_RENDER_PATH).getSiblingFile("jittle-demo-loop");
}

class DemoLoopToolTest : public ::testing::Test
{
protected:
    // Used only for an unused path name; SetUp creates a directory under it.
    juce::TemporaryFile folderName;
    juce::File folder;

    void SetUp() override
    {
        ASSERT_TRUE(demoLoopTool().existsAsFile()) << "build the jittle-demo-loop target first";
        folder = folderName.getFile();
        ASSERT_TRUE(folder.createDirectory());
    }

    void TearDown() override { folder.deleteRecursively(); }

    // Runs the tool from the folder, as a user runs it from a shell there: its file names are relative
    // to it, and a file it should not have written shows up in it.
    ToolRun runInFolder(const juce::StringArray& args) const
    {
        // With sh -c, the word after the script becomes $0 (the folder) and the rest $@ (tool and
        // arguments). exec replaces the shell, so the exit code and output are the tool's own.
        juce::StringArray command{"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", folder.getFullPathName(),
                                  demoLoopTool().getFullPathName()};
        command.addArray(args);
        return runToolWithin(command);
    }
};
} // namespace

TEST_F(DemoLoopToolTest, HelpAndUnknownOptionsAnswerWithTheUsageAndWriteNothing)
{
    const juce::String usage = "usage: jittle-demo-loop OUTPUT.wav [BARS]";
    juce::String device;
    struct Case
    {
        std::function<std::optional<juce::StringArray>()> args; // none: no device node can be made here
        int exitCode;
        juce::String firstLine; // the usage, or a refusal's problem
        std::function<void()> prepare = [] {};
    };
    const std::vector<Case> cases{
        {[] { return juce::StringArray{"--help"}; }, 0, usage},
        {[] { return juce::StringArray{"-h"}; }, 0, usage},
        {[] {
             return juce::StringArray{"loop.wav", "--help"};
         },
         0, usage},
        {[] { return juce::StringArray{"--bogus"}; }, 2, "unknown option '--bogus' (" + usage + ")"},
        {[] {
             return juce::StringArray{"loop.wav", "--bars", "8"};
         },
         2, "unknown option '--bars'"},
        {[] { return juce::StringArray{}; }, 2, "expected OUTPUT.wav and at most BARS"},
        {[] {
             return juce::StringArray{"loop.wav", "4", "extra.wav"};
         },
         2, "expected OUTPUT.wav and at most BARS"},
        {[] {
             return juce::StringArray{"loop.wav", "65"};
         },
         2, "BARS takes a whole number from 1 to 64, got '65'"},
        {[] {
             return juce::StringArray{"loop.wav", "0"};
         },
         2, "BARS takes a whole number from 1 to 64"},
        {[] {
             return juce::StringArray{"loop.wav", "-3"};
         },
         2, "BARS takes a whole number from 1 to 64"},
        {[] {
             return juce::StringArray{"loop.wav", "2.5"};
         },
         2, "BARS takes a whole number from 1 to 64"},
        {[] {
             return juce::StringArray{"loop.wav", "4x"};
         },
         2, "BARS takes a whole number from 1 to 64"},
        {[] { return juce::StringArray{"folder.wav"}; }, 2, "output exists and is not a regular file",
         [&] { folder.getChildFile("folder.wav").createDirectory(); }},
        {[&] { return device.isEmpty() ? std::nullopt : std::optional(juce::StringArray{device}); }, 2,
         "output exists and is not a regular file", [&] { device = makeDeviceNode(folder); }},
    };
    for (const auto& c : cases)
    {
        // prepare runs before args, so the device case's lambda sees the path makeDeviceNode
        // stored. If no node could be made, args returns nothing and the case is skipped.
        c.prepare();
        const auto chosen = c.args();
        if (!chosen)
            continue;
        const auto& args = *chosen;
        SCOPED_TRACE(args.joinIntoString(" "));
        // Comparing listings proves a run wrote nothing, including no file named after an option.
        const auto before = folderListing(folder);
        const auto run = runInFolder(args);
        if (c.exitCode == 0)
        {
            EXPECT_EQ(run.exitCode, 0) << run.output;
            EXPECT_EQ(toolLines(run.output)[0], c.firstLine) << run.output;
        }
        else
            expectOneLineRefusal(run, "jittle-demo-loop", 2, c.firstLine);
        EXPECT_EQ(folderListing(folder), before);
    }
    // The directory and the device node that blocked the output must both survive in their
    // original kind.
    EXPECT_TRUE(folder.getChildFile("folder.wav").isDirectory());
    if (device.isNotEmpty())
    {
        EXPECT_TRUE(isCharacterDevice(device));
    }
}

TEST_F(DemoLoopToolTest, TheLoopPeaksBelowMinusOneDecibelAtEveryLength)
{
    const float minusOneDecibel = juce::Decibels::decibelsToGain(-1.0f);
    struct Case
    {
        juce::StringArray args;
        int samples;
    };
    // Two seconds a bar at 120 BPM; 64 bars hold every shorter loop as their beginning.
    const Case cases[] = {{{"loop.wav", "1"}, 96000}, {{"loop.wav"}, 384000}, {{"loop.wav", "64"}, 6144000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args.joinIntoString(" "));
        const auto run = runInFolder(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(folderListing(folder), juce::StringArray{"loop.wav"}) << "nothing else is left beside it";
        double rate = 0.0;
        const auto loop = readWav(folder.getChildFile("loop.wav"), &rate);
        EXPECT_EQ(rate, 48000.0);
        ASSERT_EQ(loop.getNumChannels(), 2);
        EXPECT_EQ(loop.getNumSamples(), c.samples);
        const float peak = loop.getMagnitude(0, loop.getNumSamples());
        // -1 dB is a gain of about 0.891, so the peak must fall between 0.8 and that.
        EXPECT_LT(peak, minusOneDecibel);
        EXPECT_GT(peak, 0.8f) << "a loud loop still";
    }
}
