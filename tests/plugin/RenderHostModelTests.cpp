#include "support/ProcessorHarness.h"
#include "support/RendererInput.h"
#include "support/ToolProcess.h"
#include "support/WavFiles.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

using namespace testing_support;

// jittle-render's model of a DAW's tick rounding and pre-roll: neither changes what comes back.
namespace
{
std::vector<float> samplesOf(const juce::File& file)
{
    const auto audio = readWav(file);
    std::vector<float> all;
    for (int c = 0; c < audio.getNumChannels(); ++c)
        all.insert(all.end(), audio.getReadPointer(c), audio.getReadPointer(c) + audio.getNumSamples());
    return all;
}

class RenderHostModelTest : public RendererInputTest<36000>
{
protected:
    std::vector<float> render(const juce::String& name, const juce::StringArray& options)
    {
        const auto output = folder.getChildFile(name);
        juce::StringArray args{input.getFullPathName(), output.getFullPathName(), "--quiet"};
        args.addArray(options);
        const auto run = runRenderer(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return samplesOf(output);
    }
};
} // namespace

TEST_F(RenderHostModelTest, TickRoundingBlockSizeAndPrerollLeaveTheOutputAsTheExactHostGivesIt)
{
    const juce::StringArray sound{"--preset", "Stand Back", "--bpm", "97.3", "--ppq", "-0.4999"};
    const auto exact = render("exact.wav", sound);
    ASSERT_EQ(exact.size(), 2u * 36000u);
    for (const auto& host :
         {juce::StringArray{"--host-tick", "1920", "--block", "1000"}, juce::StringArray{"--preroll", "0.25"},
          juce::StringArray{"--host-tick", "960", "--block", "64", "--preroll", "2"}})
    {
        juce::StringArray options = sound;
        options.addArray(host);
        EXPECT_EQ(render("host.wav", options), exact) << host.joinIntoString(" ");
    }
}

TEST_F(RenderHostModelTest, BadTickAndPrerollValuesAreRefused)
{
    const auto out = folder.getChildFile("never.wav").getFullPathName();
    const auto in = input.getFullPathName();
    for (const auto& args :
         {juce::StringArray{in, out, "--host-tick", "0"}, juce::StringArray{in, out, "--host-tick", "1.5"},
          juce::StringArray{in, out, "--host-tick"}, juce::StringArray{in, out, "--preroll", "-1"},
          juce::StringArray{in, out, "--preroll", "soon"}})
    {
        const auto run = runRenderer(args);
        EXPECT_EQ(run.exitCode, 2) << args.joinIntoString(" ");
        EXPECT_TRUE(run.output.trim().startsWith("jittle-render: ")) << run.output;
        EXPECT_FALSE(folder.getChildFile("never.wav").exists());
    }
}
