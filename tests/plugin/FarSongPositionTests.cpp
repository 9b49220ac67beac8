#include "presets/PresetTestSupport.h"
#include "support/ToolProcess.h"
#include "support/WavFiles.h"

#include <gtest/gtest.h>

#include <set>

using namespace testing_support;

// Song positions far from the song's start, as the README's "Hostile input" section states them: up to
// 1e11 quarter notes a render differs from block layout to block layout by rounding only, and from
// 1e12 on the engine holds the position at its limit, so the step grid stops.
namespace
{
const juce::StringArray everythingOn{
    "--set", "st_rate=2",    "--set", "jt_repeat=0.7",    "--set", "jt_reverse=0.4",
    "--set", "jt_stop=0.35", "--set", "jt_scratch=0.35",  "--set", "jt_gate=0.4",
    "--set", "jt_half=0.3",  "--set", "jt_pump=0.5",      "--set", "jt_filter=0.5",
    "--set", "jt_pan=0.5",   "--set", "jt_liquid=0.5",    "--set", "jt_drive=0.3",
    "--set", "st_sketch=1",  "--set", "st_sketch_mode=2", "--set", "st_sk3=1",
    "--set", "st_sk9=0.6"};

class FarSongPositionTest : public TemporaryHomeTest
{
protected:
    juce::File loop;

    void SetUp() override
    {
        TemporaryHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        // One bar of the demo loop (drums and chords, 48 kHz, 120 BPM) from the tool that writes it.
        loop = home.getChildFile("loop.wav");
        const auto demoLoopTool = juce::File(JITTLE_RENDER_PATH).getSiblingFile("jittle-demo-loop");
        const auto made = runToolWithin({demoLoopTool.getFullPathName(), loop.getFullPathName(), "1"});
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }

    // The loop rendered from this song position in blocks of this size; its trace when asked for.
    juce::AudioBuffer<float> render(const juce::String& ppq, int block, const juce::File& trace = {})
    {
        const auto out = home.getChildFile("out.wav");
        juce::StringArray args{
            loop.getFullPathName(), out.getFullPathName(), "--quiet", "--ppq", ppq, "--block",
            juce::String(block)};
        args.addArray(everythingOn);
        if (trace != juce::File())
            args.addArray({"--trace", trace.getFullPathName()});
        const auto run = runRenderer(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return readWav(out);
    }
};

float largestDifference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max(largest, std::abs(a.getSample(channel, i) - b.getSample(channel, i)));
    return largest;
}
} // namespace

TEST_F(FarSongPositionTest, BlockLayoutsDifferByRoundingOnlyUpToTheLimit)
{
    struct Case
    {
        const char* ppq;
        float most; // the README's bound for this distance
    };
    const Case cases[] = {{"1e7", 2.0e-6f}, {"1e9", 1.0e-5f}, {"1e10", 1.0e-4f}, {"1e11", 1.0e-3f}};
    for (const auto& c : cases)
    {
        const auto reference = render(c.ppq, 512);
        ASSERT_EQ(reference.getNumSamples(), 96000);
        for (const int block : {7, 64, 4096})
        {
            SCOPED_TRACE("ppq " + juce::String(c.ppq) + ", blocks of " + juce::String(block));
            const auto other = render(c.ppq, block);
            ASSERT_EQ(other.getNumSamples(), reference.getNumSamples());
            EXPECT_LE(largestDifference(other, reference), c.most);
        }
    }
}

TEST_F(FarSongPositionTest, TheStepGridStopsAtTheLimitOfOneETwelveQuarterNotes)
{
    struct Case
    {
        const char* ppq;
        size_t sketchSteps; // the different sketch steps the bar passes through
    };
    const Case cases[] = {{"9.99e11", 16}, {"-1e12", 16}, {"1e12", 1},  {"5e12", 1},
                          {"-5e12", 1},    {"1e300", 1},  {"-1e300", 1}};
    const auto trace = home.getChildFile("trace.txt");
    for (const auto& c : cases)
    {
        SCOPED_TRACE("ppq " + juce::String(c.ppq));
        render(c.ppq, 512, trace);
        // Each line: start sample, activity level, active event kind, active sketch step.
        std::set<juce::String> steps;
        for (const auto& line : juce::StringArray::fromLines(trace.loadFileAsString().trim()))
            steps.insert(juce::StringArray::fromTokens(line, " ", "")[3]);
        EXPECT_EQ(steps.size(), c.sketchSteps);
    }
}
