// The Windows renderer, cross-built by scripts/build-windows.sh and run under Wine, against the Linux
// one built here: the same code through another compiler, C library and file system. Skipped, with a
// line saying so, when there is no Windows build beside this one.
#include "presets/FactoryPresets.h"
#include "support/ToolProcess.h"
#include "support/ToolRefusals.h"
#include "support/WavFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace testing_support;

namespace
{
const juce::File sourceRoot{JITTLE_SOURCE_DIR};

// The Windows build is looked for in build-windows under the source root, not beside the Linux
// tools, and SetUp skips each test when this file is absent.
juce::File windowsRenderer()
{
    return sourceRoot.getChildFile("build-windows/tools/jittle-render.exe");
}

// The wrapper script takes the executable's path first and the renderer's own arguments after it.
// 120000 is passed to runToolWithin as its limit.
ToolRun runUnderWine(const juce::File& program, const juce::StringArray& args)
{
    juce::StringArray command{sourceRoot.getChildFile("scripts/wine-run.sh").getFullPathName(),
                              program.getFullPathName()};
    command.addArray(args);
    return runToolWithin(command, 120000);
}

class WindowsRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!windowsRenderer().existsAsFile())
            GTEST_SKIP() << "no Windows build at " << windowsRenderer().getFullPathName()
                         << " (scripts/build-windows.sh makes one)";
        // Each test makes a fresh input with the Linux jittle-demo-loop tool, passing "2", so both
        // renderers read the very same file.
        ASSERT_TRUE(folder.createDirectory());
        input = folder.getChildFile("loop.wav");
        const auto demo = juce::File(JITTLE_RENDER_PATH).getSiblingFile("jittle-demo-loop");
        ASSERT_EQ(runTool({demo.getFullPathName(), input.getFullPathName(), "2"}).exitCode, 0);
    }

    void TearDown() override { folder.deleteRecursively(); }

    // getNonexistentChildFile picks a name not yet used in the temp directory, so runs do not
    // share a folder, and TearDown deletes the folder with everything in it.
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("jittle-windows-renderer", "");
    juce::File input;
};
} // namespace

TEST_F(WindowsRendererTest, EveryFactoryPresetWithinOneMillionthOfLinux)
{
    for (const auto& name : factoryPresetNames())
    {
        SCOPED_TRACE(name);
        const auto linuxOut = folder.getChildFile("linux.wav");
        const auto windowsOut = folder.getChildFile("windows.wav");
        // The empty second argument is a slot for the output path, which is filled per platform so
        // the two renders differ only in where they write.
        const juce::StringArray args{input.getFullPathName(), "", "--preset", name, "--quiet"};
        auto linuxArgs = args;
        linuxArgs.set(1, linuxOut.getFullPathName());
        auto windowsArgs = args;
        windowsArgs.set(1, windowsOut.getFullPathName());
        ASSERT_EQ(runRenderer(linuxArgs).exitCode, 0);
        const auto windowsRun = runUnderWine(windowsRenderer(), windowsArgs);
        ASSERT_EQ(windowsRun.exitCode, 0) << windowsRun.output;

        const auto expected = readWav(linuxOut);
        const auto actual = readWav(windowsOut);
        ASSERT_EQ(actual.getNumChannels(), expected.getNumChannels());
        ASSERT_EQ(actual.getNumSamples(), expected.getNumSamples());
        // Requiring a magnitude above 0.01 rules out two silent outputs, which would pass the
        // comparison without showing anything.
        ASSERT_GT(expected.getMagnitude(0, expected.getNumSamples()), 0.01f);
        float largest = 0.0f;
        for (int channel = 0; channel < expected.getNumChannels(); ++channel)
            for (int i = 0; i < expected.getNumSamples(); ++i)
                largest = std::max(largest,
                                   std::abs(actual.getSample(channel, i) - expected.getSample(channel, i)));
        // A tolerance of 1e-6, rather than exact equality, allows last-bit differences from the
        // other compiler and C library.
        EXPECT_LE(largest, 1.0e-6f);
    }
}

// Windows names a file by its volume and file index: the output is refused when it is the input under
// another path or through a hard link, as on Linux.
TEST_F(WindowsRendererTest, RefusesToWriteOverItsInputUnderAnyName)
{
    const auto hardLink = folder.getChildFile("linked.wav");
    std::filesystem::create_hard_link(input.getFullPathName().toStdString(),
                                      hardLink.getFullPathName().toStdString());
    // The input's bytes are kept so that each refused run can be shown to have left the file
    // untouched.
    juce::MemoryBlock before;
    ASSERT_TRUE(input.loadFileAsData(before));

    // These are three names for one file: its own path, a path with a "./" component, and the hard
    // link. Each must be refused with exit code 2 and the overwrite message.
    for (const auto& output :
         {input.getFullPathName(), folder.getFullPathName() + "/./loop.wav", hardLink.getFullPathName()})
    {
        SCOPED_TRACE(output);
        const auto run = runUnderWine(windowsRenderer(), {input.getFullPathName(), output, "--quiet"});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_TRUE(run.output.contains("would overwrite the input")) << run.output;
        juce::MemoryBlock after;
        ASSERT_TRUE(input.loadFileAsData(after));
        EXPECT_TRUE(after == before);
    }
}
