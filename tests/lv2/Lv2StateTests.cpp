#include "Lv2StateReading.h"
#include "Lv2TestHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace lv2_testing;

namespace
{
const std::string fixture = std::string(JITTLE_TEST_DATA_DIR) + "/lv2/state-saved-by-juce-made-bundle.ttl";

// What the fixture's session set: through patch:Set, the only way the bundle that saved it took.
const std::pair<const char*, float> fixtureValues[] = {
    {"st_rate", 2.0f},  {"st_seed", 1234.0f},     {"jt_repeat", 0.8f},
    {"jt_gate", 0.35f}, {"st_sketch_mode", 1.0f}, {"st_sk4", 0.875f},
    {"mix", 0.7f},      {"gain", -6.0f},          {"bypass", 0.0f}};

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

// Regenerates the fixture from the bundle under test: run with JITTLE_LV2_BUNDLE_DIR set to a bundle
// made by JUCE's LV2 client and JITTLE_WRITE_LV2_FIXTURE=1. Without the switch it checks nothing and
// says so.
TEST(Lv2StateFixture, WrittenByTheBundleUnderTestWhenAsked)
{
    if (std::getenv("JITTLE_WRITE_LV2_FIXTURE") == nullptr)
        GTEST_SKIP() << "set JITTLE_WRITE_LV2_FIXTURE=1 to write " << fixture;
    Lv2TestHost host;
    ASSERT_TRUE(host.ok());
    for (const auto& [id, value] : fixtureValues)
        host.addPatchSet(0, id, value);
    host.process(testSignal(512, 48000.0));
    const auto state = host.saveState();
    ASSERT_FALSE(state.empty());
    std::ofstream(fixture) << state;
}

TEST(Lv2State, ASessionSavedByTheJuceMadeBundleLoads)
{
    const auto saved = readFile(fixture);
    ASSERT_FALSE(saved.empty()) << fixture;
    // The fixture holds exactly what its session set.
    const auto inFixture = parameterValuesIn(saved);
    for (const auto& [id, value] : fixtureValues)
        EXPECT_FLOAT_EQ(inFixture.at(id), value) << id;

    Lv2TestHost host;
    ASSERT_TRUE(host.ok());
    ASSERT_TRUE(host.restoreState(saved));
    host.process(testSignal(512, 48000.0));
    const auto restored = parameterValuesIn(host.saveState());
    ASSERT_EQ(restored.size(), 35u);
    for (const auto& [id, value] : fixtureValues)
        EXPECT_FLOAT_EQ(restored.at(id), value) << id;
    // That session held no values for the parameters' ports: they stay at their defaults and do not
    // overwrite what the state restored.
    EXPECT_EQ(host.getPort("jt_repeat"), 0.0f);
    EXPECT_EQ(host.getPort("st_rate"), 1.0f);
}

TEST(Lv2State, ANewSessionRestoresTheSameValuesThroughStateAndPorts)
{
    Lv2TestHost source;
    ASSERT_TRUE(source.ok());
    const std::pair<const char*, float> changes[] = {
        {"jt_repeat", 0.25f}, {"st_rate", 6.0f},   {"st_free_ms", 333.3f}, {"st_sk4", 0.875f},
        {"gain", -7.5f},      {"st_seed", 777.0f}, {"bypass", 1.0f}};
    for (const auto& [id, value] : changes)
        source.setPort(id, value);
    const auto input = testSignal(2048, 48000.0);
    source.process(input);
    const auto saved = source.saveState();

    const auto inState = parameterValuesIn(saved);
    for (const auto& [id, value] : changes)
        EXPECT_FLOAT_EQ(inState.at(id), value) << id;

    Lv2TestHost target;
    ASSERT_TRUE(target.ok());
    ASSERT_TRUE(target.restoreState(saved));
    for (const auto& [id, value] : changes)
        EXPECT_FLOAT_EQ(target.getPort(id), value) << id;
    target.process(input);
    const auto resaved = parameterValuesIn(target.saveState());
    EXPECT_EQ(resaved, inState);
}

// A state text whose declared length is negative, absurd or longer than its characters hold is refused
// without allocating it, and leaves the parameters as they were; the instance runs on.
TEST(Lv2State, BadStateTextsAreRefusedAndChangeNothing)
{
    const std::string key = std::string(JITTLE_LV2_URI) + ":StateString";
    const std::string stringType = "http://lv2plug.in/ns/ext/atom#String";
    struct Row
    {
        std::string value, type;
    };
    const Row rows[] = {{"-1.ABCD", stringType},
                        {"4294967295.ABCD", stringType},
                        {"99999999999999999999.A", stringType},
                        {"17000000.ABCD", stringType},
                        {"100.ABCD", stringType},
                        {".ABCD", stringType},
                        {"12", stringType},
                        {"", stringType},
                        {"8.ABCDEFGHIJK", "http://lv2plug.in/ns/ext/atom#Chunk"}};
    Lv2TestHost host;
    ASSERT_TRUE(host.ok());
    host.setPort("jt_repeat", 0.5f);
    host.process(testSignal(256, 48000.0));
    const auto before = parameterValuesIn(host.saveState());
    ASSERT_FLOAT_EQ(before.at("jt_repeat"), 0.5f);
    for (const auto& row : rows)
    {
        EXPECT_NE(host.restoreStateValue(key, row.value, row.type), 0) << row.value;
        const auto output = host.process(testSignal(256, 48000.0));
        EXPECT_EQ(parameterValuesIn(host.saveState()), before) << row.value;
        EXPECT_TRUE(std::isfinite(output.left[255])) << row.value;
    }
}
