#include "presets/FactoryPresets.h"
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

TEST_F(RenderHostModelTest, ASilentRollInPlaysEveryFactoryPresetAsAStartAtZero)
{
    // A DAW's export rolls in from before the song over silence, by a length that follows its block
    // size and latency (Ardour: 1776 or 752 samples at blocks of 1024, 48 at 64), cutting its call at
    // 0. From 0 on every preset plays as a transport started at 0, with exact positions and with
    // Ardour's: rounded to its ticks, the negative sample counts passed on as 0 by JUCE's VST3 client.
    struct RollIn
    {
        int samples, block;
    };
    const juce::StringArray exact{}, ardour{"--host-tick", "1920", "--host-samples", "clamped"};
    for (const auto& preset : factoryPresetNames())
    {
        const auto atZero = render("zero.wav", {"--preset", preset, "--block", "1024"});
        for (const auto& rollIn : {RollIn{1776, 1024}, RollIn{752, 1024}, RollIn{48, 64}, RollIn{0, 64}})
            for (const auto& host : {exact, ardour})
            {
                juce::StringArray options{"--preset",  preset,
                                          "--roll-in", juce::String(rollIn.samples),
                                          "--block",   juce::String(rollIn.block)};
                options.addArray(host);
                EXPECT_EQ(render("rolled.wav", options), atZero) << options.joinIntoString(" ");
            }
    }
}

TEST_F(RenderHostModelTest, BadTickAndPrerollValuesAreRefused)
{
    const auto out = folder.getChildFile("never.wav").getFullPathName();
    const auto in = input.getFullPathName();
    for (const auto& args :
         {juce::StringArray{in, out, "--host-tick", "0"}, juce::StringArray{in, out, "--host-tick", "1.5"},
          juce::StringArray{in, out, "--host-tick"}, juce::StringArray{in, out, "--preroll", "-1"},
          juce::StringArray{in, out, "--preroll", "soon"}, juce::StringArray{in, out, "--roll-in", "-1"},
          juce::StringArray{in, out, "--roll-in", "2.5"},
          juce::StringArray{in, out, "--host-samples", "some"}})
    {
        const auto run = runRenderer(args);
        EXPECT_EQ(run.exitCode, 2) << args.joinIntoString(" ");
        EXPECT_TRUE(run.output.trim().startsWith("jittle-render: ")) << run.output;
        EXPECT_FALSE(folder.getChildFile("never.wav").exists());
    }
}
