#pragma once

#include "ArdourSession.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <utility>
#include <vector>

namespace ardour_tests
{
// Ardour's controls, as set and after the session was reopened, show what the plug-in holds for each
// value: a VST3 control is JUCE's 0..1 value, an LV2 control port the value itself, both floats.
inline void expectControlsShow(const SessionResult& result, const JittleControls& controls,
                               const std::vector<std::pair<juce::String, double>>& values)
{
    for (const auto& [id, value] : values)
    {
        SCOPED_TRACE(id + " = " + juce::String(value));
        const double expected = static_cast<float>(controls.toControl(id, value));
        ASSERT_EQ(result.controlsAsSet.count(id), 1u);
        ASSERT_EQ(result.controlsReopened.count(id), 1u);
        EXPECT_EQ(result.controlsAsSet.at(id), expected)
            << std::setprecision(17) << result.controlsAsSet.at(id) << " " << expected;
        EXPECT_EQ(result.controlsReopened.at(id), expected)
            << std::setprecision(17) << result.controlsReopened.at(id) << " " << expected;
    }
}
} // namespace ardour_tests
