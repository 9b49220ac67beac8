// Today's Jittle.lv2 in Ardour. JUCE's LV2 client declares the parameters as patch:writable
// properties, which Ardour 7.3 shows as property controls named "property-" and the property's URI
// (URI:ID); the harness sets them by that name.
#include "ArdourSession.h"
#include "AudioComparison.h"
#include "AudioScaling.h"

#include <gtest/gtest.h>

using namespace ardour_tests;

TEST(ArdourLv2, PropertiesSetThroughArdourReachJittle)
{
    SessionSpec spec;
    spec.input = oneBarLoop();
    spec.plugin = PluginFormat::lv2;
    spec.parameters = {{"mix", 0.0}, {"gain", -6.0}};
    spec.readBack = {"mix", "gain", "st_seed"};
    spec.passes = {{"quieter", true, false}};
    const auto result = runSession(spec);
    ASSERT_TRUE(result.ok()) << result.failure;

    EXPECT_TRUE(bitIdentical(result.passes.at("quieter").exported, scaled(spec.input, -6.0f)));
    // A property control shows the value Ardour last sent, not the plug-in's: SEED, never sent,
    // shows 0 where Jittle holds 42. Reading Jittle's values back through Ardour needs control ports.
    EXPECT_EQ(result.controlsAsSet.at("mix"), 0.0);
    EXPECT_EQ(result.controlsAsSet.at("gain"), -6.0);
    EXPECT_EQ(result.controlsAsSet.at("st_seed"), 0.0);
}
