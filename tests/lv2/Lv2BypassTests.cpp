#include "Lv2RenderComparison.h"
#include "Lv2StateReading.h"

#include <gtest/gtest.h>

using namespace lv2_testing;

// lv2:enabled is the host's bypass: the output fades to the dry input with the plug-in's 5 ms fade,
// exactly as its own Bypass does, and the Bypass parameter (which the state keeps) stays off.
TEST(Lv2Enabled, BypassesWithTheFadeAndLeavesTheBypassParameterOff)
{
    struct Row
    {
        const char* port;
        float bypassed;
        float expectedInState;
    };
    const Row rows[] = {{"enabled", 0.0f, 0.0f}, {"bypass", 1.0f, 1.0f}};
    std::vector<Stereo> outputs;
    for (const auto& row : rows)
    {
        Lv2TestHost host;
        ASSERT_TRUE(host.ok());
        host.setPort("gain", -24.0f);
        const Stereo constant{std::vector<float>(1024, 0.5f), std::vector<float>(1024, -0.5f)};
        auto output = host.process(constant);
        host.setPort(row.port, row.bypassed);
        const auto faded = host.process(constant);
        const auto state = parameterValuesIn(host.saveState());
        host.setPort(row.port, row.port == std::string("enabled") ? 1.0f : 0.0f);
        const auto back = host.process(constant);
        for (const auto* part : {&faded, &back})
        {
            output.left.insert(output.left.end(), part->left.begin(), part->left.end());
            output.right.insert(output.right.end(), part->right.begin(), part->right.end());
        }
        EXPECT_FLOAT_EQ(state.at("bypass"), row.expectedInState) << row.port;
        // 240 samples of fade at 48 kHz, then the dry input exactly.
        const float processed = 0.5f * std::pow(10.0f, -24.0f / 20.0f);
        EXPECT_NEAR(output.left[1000], processed, 1e-6f) << row.port;
        EXPECT_LT(output.left[1024 + 238], 0.5f) << row.port;
        EXPECT_EQ(output.left[1024 + 239], 0.5f) << row.port;
        EXPECT_EQ(output.right[2047], -0.5f) << row.port;
        EXPECT_NEAR(output.left[2048 + 1000], processed, 1e-6f) << row.port;
        outputs.push_back(output);
    }
    EXPECT_EQ(countDiffering(outputs[0], outputs[1]), 0);
}
