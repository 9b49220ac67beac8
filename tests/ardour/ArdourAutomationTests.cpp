// Jittle's parameters moved by Ardour's automation in Play mode.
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
    SessionSpec spec;
    spec.input = oneBarLoop();
    spec.plugin = PluginFormat::vst3;
    spec.bufferSize = bufferSize;
    spec.parameters = {{"mix", 0.0}};
    spec.automation = {{"gain", {{0, 0.0}, {firstStep, -6.0}, {secondStep, -12.0}}}};
    spec.passes = {{"automated", true, false}};
    const auto result = runSession(spec);
    ASSERT_TRUE(result.ok()) << result.failure;
    const auto& out = result.passes.at("automated").exported;
    ASSERT_EQ(out.getNumSamples(), spec.input.getNumSamples());

    EXPECT_TRUE(bitIdentical(span(out, 0, firstBuffer), span(spec.input, 0, firstBuffer)));
    for (const int start : {firstBuffer, secondBuffer})
        EXPECT_LT(std::abs(out.getSample(0, start)), std::abs(spec.input.getSample(0, start))) << start;
    EXPECT_TRUE(bitIdentical(span(out, firstBuffer + settled, secondBuffer),
                             span(scaled(spec.input, -6.0f), firstBuffer + settled, secondBuffer)));
    EXPECT_TRUE(bitIdentical(span(out, secondBuffer + settled, out.getNumSamples()),
                             span(scaled(spec.input, -12.0f), secondBuffer + settled, out.getNumSamples())));
}
