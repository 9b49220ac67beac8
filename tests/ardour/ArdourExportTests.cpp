// Jittle on a track in Ardour, exported from the master bus and bounced through the track: what a
// user gets back from a real DAW.
#include "ArdourSession.h"
#include "AudioComparison.h"

#include <gtest/gtest.h>

using namespace ardour_tests;

namespace
{
// MIX at 0 and every effect amount (the eleven effects and the sketch) at 0.
std::vector<std::pair<juce::String, double>> idleSettings()
{
    std::vector<std::pair<juce::String, double>> settings{{"mix", 0.0}, {"st_sketch", 0.0}};
    for (const char* id : {"jt_half", "jt_repeat", "jt_reverse", "jt_stop", "jt_scratch", "jt_gate",
                           "jt_pump", "jt_filter", "jt_drive", "jt_liquid", "jt_pan"})
        settings.emplace_back(id, 0.0);
    return settings;
}

::testing::AssertionResult ranThrough(const SessionResult& result)
{
    if (result.ok())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after " << result.attempts << " run(s): " << result.failure;
}
} // namespace

TEST(ArdourExport, IdleJittleExportsAndBouncesTheInputBitForBit)
{
    // Today's LV2 bundle takes its values as properties; this row leaves it at its defaults, which
    // are idle too (every amount 0, MIX 1).
    struct Row
    {
        PluginFormat format;
        int bufferSize;
        bool setIdle;
    };
    for (const auto& row : {Row{PluginFormat::vst3, 1024, true}, Row{PluginFormat::vst3, 64, true},
                            Row{PluginFormat::lv2, 2048, false}})
    {
        SCOPED_TRACE(juce::String(row.format == PluginFormat::vst3 ? "VST3" : "LV2") + " at buffer " +
                     juce::String(row.bufferSize));
        SessionPlan plan;
        plan.input = oneBarLoop();
        plan.plugin = row.format;
        if (row.setIdle)
            plan.parameters = idleSettings();
        plan.bufferSize = row.bufferSize;
        plan.passes = {{"idle", true, true}};
        const auto result = runSession(plan);
        ASSERT_TRUE(ranThrough(result));
        EXPECT_TRUE(bitIdentical(result.passes.at("idle").exported, plan.input));
        EXPECT_TRUE(bitIdentical(result.passes.at("idle").bounced, plan.input));
    }
}

TEST(ArdourExport, SettingsChangeTheExportTheSameWayTwice)
{
    SessionPlan plan;
    plan.input = oneBarLoop();
    plan.plugin = PluginFormat::vst3;
    plan.parameters = {{"st_rate", 2.0}, {"jt_repeat", 0.8}, {"jt_reverse", 0.5}};
    plan.passes = {{"first", true, false}, {"second", true, false}};
    const auto result = runSession(plan);
    ASSERT_TRUE(ranThrough(result));

    const auto& first = result.passes.at("first").exported;
    const auto& second = result.passes.at("second").exported;
    ASSERT_EQ(first.getNumSamples(), plan.input.getNumSamples());
    EXPECT_TRUE(allFinite(first));
    // 1/16 steps with REPEAT and REVERSE this high replay most of the bar.
    EXPECT_GT(countDifferences(first, plan.input), plan.input.getNumSamples());
    EXPECT_TRUE(bitIdentical(second, first));
}
