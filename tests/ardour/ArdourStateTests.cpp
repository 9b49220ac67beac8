// Jittle's values through Ardour's session file: set through Ardour's controls, saved, the session
// closed and opened again.
#include "ArdourSession.h"
#include "AudioComparison.h"
#include "ControlExpectations.h"

#include <gtest/gtest.h>

using namespace ardour_tests;

TEST(ArdourState, ReopenedSessionShowsTheVst3ValuesSetAndExportsTheSame)
{
    // One value of each kind: a choice, skewed and linear ranges, a seed, sketch heights and its
    // mode, MIX and OUT; each lies on its parameter's step so that the plug-in holds it exactly.
    const std::vector<std::pair<juce::String, double>> values{
        {"st_rate", 2.0},    {"st_free_ms", 250.0}, {"st_seed", 7.0},   {"jt_repeat", 0.8},
        {"jt_reverse", 0.5}, {"jt_pump", 0.25},     {"st_sketch", 0.5}, {"st_sketch_mode", 1.0},
        {"st_sk3", 0.75},    {"mix", 0.6},          {"gain", -6.0},     {"bypass", 0.0}};
    SessionPlan plan;
    plan.input = oneBarLoop();
    plan.plugin = PluginFormat::vst3;
    plan.parameters = values;
    for (const auto& [id, value] : values)
        plan.readBack.add(id);
    plan.passes = {{"saved", true, false}};
    plan.reopen = true;
    plan.passesAfterReopen = {{"reopened", true, false}};
    const auto result = runSession(plan);
    ASSERT_TRUE(result.ok()) << result.failure;

    expectControlsShow(result, JittleControls(PluginFormat::vst3), values);
    EXPECT_TRUE(bitIdentical(result.passes.at("reopened").exported, result.passes.at("saved").exported));
}
