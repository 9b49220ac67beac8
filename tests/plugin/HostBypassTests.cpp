#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using namespace testing_support;

// The host's bypass switch fades the output exactly as the Bypass parameter does, and leaves that
// parameter (which the plug-in's state keeps) alone.
namespace
{
constexpr double rate = 48000.0;

// Three blocks of a constant input: effect on, switch on, switch off; OUT at -24 dB makes the
// processed path quieter than the dry one so that every sample of the fade is visible.
std::vector<float> switchedRender(bool byHost)
{
    PreparedProcessor p(rate, 1024);
    setParameter(*p, "gain", -24.0f);
    p->prepareToPlay(rate, 1024);
    std::vector<float> output;
    for (bool on : {false, true, false})
    {
        if (byHost)
            p->setHostBypass(on);
        else
            setParameter(*p, "bypass", on ? 1.0f : 0.0f);
        std::vector<float> left(1024, 0.5f), right(1024, -0.5f);
        float* channels[2] = {left.data(), right.data()};
        juce::AudioBuffer<float> buffer(channels, 2, 1024);
        juce::MidiBuffer midi;
        p->processBlock(buffer, midi);
        output.insert(output.end(), left.begin(), left.end());
        EXPECT_EQ(p->apvts.getRawParameterValue("bypass")->load(), byHost ? 0.0f : (on ? 1.0f : 0.0f));
    }
    return output;
}
} // namespace

TEST(HostBypass, FadesExactlyAsTheBypassParameterAndLeavesItOff)
{
    const auto byHost = switchedRender(true);
    const auto byParameter = switchedRender(false);
    ASSERT_EQ(byHost.size(), 3072u);
    EXPECT_EQ(byHost, byParameter);
    // The 5 ms fade at 48 kHz is 240 samples: processed, then fully dry, then processed again.
    const float processed = 0.5f * juce::Decibels::decibelsToGain(-24.0f);
    EXPECT_FLOAT_EQ(byHost[1000], processed);
    EXPECT_LT(byHost[1024 + 238], 0.5f);
    EXPECT_EQ(byHost[1024 + 239], 0.5f);
    EXPECT_EQ(byHost[2047], 0.5f);
    EXPECT_GT(byHost[2048 + 238], processed);
    EXPECT_FLOAT_EQ(byHost[2048 + 239], processed);
}

TEST(HostBypass, EitherSwitchKeepsTheOutputDryUntilBothAreOff)
{
    PreparedProcessor p(rate, 512);
    setParameter(*p, "gain", -24.0f);
    p->setHostBypass(true);
    p->prepareToPlay(rate, 512); // a prepare while bypassed starts fully dry
    struct Row
    {
        bool host, parameter;
        float expectedLast;
    };
    const float processed = 0.5f * juce::Decibels::decibelsToGain(-24.0f);
    const Row rows[] = {
        {true, false, 0.5f}, {true, true, 0.5f}, {false, true, 0.5f}, {false, false, processed}};
    for (const auto& row : rows)
    {
        p->setHostBypass(row.host);
        setParameter(*p, "bypass", row.parameter ? 1.0f : 0.0f);
        std::vector<float> left(512, 0.5f), right(512, 0.5f);
        float* channels[2] = {left.data(), right.data()};
        juce::AudioBuffer<float> buffer(channels, 2, 512);
        juce::MidiBuffer midi;
        p->processBlock(buffer, midi);
        EXPECT_FLOAT_EQ(left[511], row.expectedLast) << row.host << " " << row.parameter;
        EXPECT_EQ(p->isHostBypassed(), row.host);
    }
}
