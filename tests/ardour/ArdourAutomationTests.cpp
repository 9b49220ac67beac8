// Jittle's parameters moved by Ardour's automation in Play mode.
#include "ArdourRenderModel.h"
#include "ArdourSession.h"
#include "AudioComparison.h"
#include "AudioScaling.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ardour_tests;

// Ardour hands a VST3 the automation's new value within the buffer that holds the step, and JUCE 7's
// VST3 client applies a buffer's parameter changes from its first sample: OUT starts to move at the
// start of that buffer, up to a buffer before the step.
TEST(ArdourAutomation, OutputGainStepsMoveFromTheStartOfTheBufferHoldingEachStep)
{
    // Off the buffer grid, so that where the change lands tells how Ardour and the plug-in place it.
    constexpr int bufferSize = 1024, firstStep = 30001, secondStep = 60013;
    constexpr int firstBuffer = firstStep / bufferSize * bufferSize,
                  secondBuffer = secondStep / bufferSize * bufferSize;
    // OUT glides to a new gain over about 0.1 s (a 10 ms one-pole); by 0.2 s it sits on it.
    constexpr int settled = 9600;
    SessionPlan plan;
    plan.input = oneBarLoop();
    plan.plugin = PluginFormat::vst3;
    plan.bufferSize = bufferSize;
    plan.parameters = {{"mix", 0.0}};
    plan.automation = {{"gain", {{0, 0.0}, {firstStep, -6.0}, {secondStep, -12.0}}}};
    plan.passes = {{"automated", true, false}};
    const auto result = runSession(plan);
    ASSERT_TRUE(result.ok()) << result.failure;
    const auto& out = result.passes.at("automated").exported;
    ASSERT_EQ(out.getNumSamples(), plan.input.getNumSamples());

    EXPECT_TRUE(bitIdentical(span(out, 0, firstBuffer), span(plan.input, 0, firstBuffer)));
    for (const int start : {firstBuffer, secondBuffer})
        EXPECT_LT(std::abs(out.getSample(0, start)), std::abs(plan.input.getSample(0, start))) << start;
    EXPECT_TRUE(bitIdentical(span(out, firstBuffer + settled, secondBuffer),
                             span(scaled(plan.input, -6.0f), firstBuffer + settled, secondBuffer)));
    EXPECT_TRUE(bitIdentical(span(out, secondBuffer + settled, out.getNumSamples()),
                             span(scaled(plan.input, -12.0f), secondBuffer + settled, out.getNumSamples())));
}

// An LV2 control port changes between run() calls, and Ardour cuts its calls at automation points:
// each OUT step sounds from its own sample, so the automated export is the same file at every buffer
// size, and the renderer, changing OUT at the same samples, gives it too.
TEST(ArdourAutomation, Lv2OutputGainStepsSoundFromTheirSampleAtEveryBufferSize)
{
    // Off every buffer grid. The session keeps the automation in samples (see session.lua); the steps
    // also lie on Ardour's 1/1920 ticks (12.5 samples at 120 BPM), where beat-time automation would
    // put them.
    const std::vector<std::pair<juce::int64, double>> steps{
        {0, 0.0}, {30025, -6.0}, {60050, -12.0}, {75000, 3.0}};
    std::vector<juce::AudioBuffer<float>> exports;
    for (const int bufferSize : {256, 1024})
    {
        SCOPED_TRACE("buffer " + juce::String(bufferSize));
        SessionPlan plan;
        plan.input = oneBarLoop();
        plan.plugin = PluginFormat::lv2;
        plan.bufferSize = bufferSize;
        plan.parameters = {{"mix", 0.0}};
        plan.automation = {{"gain", steps}};
        plan.passes = {{"automated", true, false}};
        const auto result = runSession(plan);
        ASSERT_TRUE(result.ok()) << result.failure;
        exports.push_back(result.passes.at("automated").exported);
        ASSERT_EQ(exports.back().getNumSamples(), plan.input.getNumSamples());
    }
    EXPECT_TRUE(bitIdentical(exports[1], exports[0]));

    // Before the first step nothing moves; right after it OUT has begun to glide.
    const auto input = oneBarLoop();
    EXPECT_TRUE(bitIdentical(span(exports[0], 0, 30025), span(input, 0, 30025)));
    EXPECT_NE(exports[0].getSample(0, 30025 + 8), input.getSample(0, 30025 + 8));

    // The renderer in blocks of 25 samples starts a block on every step (--at takes the first block
    // starting at or after the time).
    juce::StringArray options{"--block", "25"};
    for (const auto& [sample, gain] : steps)
        if (sample > 0)
            options.addArray({"--at", juce::String((static_cast<double>(sample) - 0.5) / 48000.0, 9),
                              "gain=" + juce::String(gain)});
    juce::String log;
    const auto rendered = renderWithJittleRender(input, {{"mix", 0.0}}, 120.0, options, log);
    EXPECT_TRUE(bitIdentical(exports[0], rendered)) << log;
}
