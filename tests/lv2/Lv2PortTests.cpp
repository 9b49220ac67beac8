/*
 * Loads the built LV2 bundle through lilv, as a host does, and checks its port list. It expects
 * the nine host ports first, then one input control port per parameter in table order. Each
 * control port's name, range, default, integer/enumeration/toggled properties and scale points
 * must match parameterPorts. world() and jittlePlugin() come from Lv2TestHost.h, and each test
 * first asserts that the plug-in loaded, reporting bundleDir() if not. Because the table's order
 * is the port order from index 9 on, a new parameter's row must go where its port sits.
 */
#include "Lv2TestHost.h"

#include <lv2/core/lv2.h>
#include <lv2/port-props/port-props.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace lv2_testing;

// The ports as an LV2 host reads them from the bundle (through lilv): the host's ports first, in the
// order and under the symbols sessions stored, then one control port per parameter in host order,
// in the parameter's own units.
namespace
{
// Minimum, maximum and default are in the parameter's own units, such as -24..12 for gain or
// 1..9999 for seed, and are compared with exact float equality.
struct PortRow
{
    const char* symbol;
    const char* name;
    float minimum, maximum, defaultValue;
    // Each flag must equal what lilv reports, so false also fails when the bundle declares the
    // property.
    bool integer, enumeration, toggled;
};

// clang-format off
const PortRow parameterPorts[] = {
    {"st_rate", "Rate", 0, 6, 1, true, true, false},
    {"st_free_ms", "Free Ms", 10, 2000, 125, false, false, false},
    {"st_seed", "Seed", 1, 9999, 42, true, false, false},
    {"jt_half", "Half", 0, 1, 0, false, false, false},
    {"jt_repeat", "Repeat", 0, 1, 0, false, false, false},
    {"jt_reverse", "Reverse", 0, 1, 0, false, false, false},
    {"jt_stop", "Stop", 0, 1, 0, false, false, false},
    {"jt_scratch", "Scratch", 0, 1, 0, false, false, false},
    {"jt_gate", "Gate", 0, 1, 0, false, false, false},
    {"jt_pump", "Pump", 0, 1, 0, false, false, false},
    {"jt_filter", "Filter", 0, 1, 0, false, false, false},
    {"jt_drive", "Drive", 0, 1, 0, false, false, false},
    {"jt_liquid", "Liquid", 0, 1, 0, false, false, false},
    {"jt_pan", "Pan", 0, 1, 0, false, false, false},
    {"st_sketch", "Sketch", 0, 1, 0, false, false, false},
    {"st_sketch_mode", "Sketch Mode", 0, 2, 0, true, true, false},
    {"st_sk0", "Sketch 1", 0, 1, 0, false, false, false}, {"st_sk1", "Sketch 2", 0, 1, 0, false, false, false},
    {"st_sk2", "Sketch 3", 0, 1, 0, false, false, false}, {"st_sk3", "Sketch 4", 0, 1, 0, false, false, false},
    {"st_sk4", "Sketch 5", 0, 1, 0, false, false, false}, {"st_sk5", "Sketch 6", 0, 1, 0, false, false, false},
    {"st_sk6", "Sketch 7", 0, 1, 0, false, false, false}, {"st_sk7", "Sketch 8", 0, 1, 0, false, false, false},
    {"st_sk8", "Sketch 9", 0, 1, 0, false, false, false}, {"st_sk9", "Sketch 10", 0, 1, 0, false, false, false},
    {"st_sk10", "Sketch 11", 0, 1, 0, false, false, false}, {"st_sk11", "Sketch 12", 0, 1, 0, false, false, false},
    {"st_sk12", "Sketch 13", 0, 1, 0, false, false, false}, {"st_sk13", "Sketch 14", 0, 1, 0, false, false, false},
    {"st_sk14", "Sketch 15", 0, 1, 0, false, false, false}, {"st_sk15", "Sketch 16", 0, 1, 0, false, false, false},
    {"mix", "Mix", 0, 1, 1, false, false, false},
    {"gain", "Output", -24, 12, 0, false, false, false},
    {"bypass", "Bypass", 0, 1, 0, true, false, true},
};
// clang-format on

bool hasProperty(const LilvPort* port, const char* property)
{
    // A new URI node is made on each call and freed before returning.
    LilvNode* node = lilv_new_uri(world(), property);
    const bool has = lilv_port_has_property(jittlePlugin(), port, node);
    lilv_node_free(node);
    return has;
}

// Copies the symbol into a std::string, because lilv_node_as_string returns a pointer into lilv's
// data.
std::string symbolOf(uint32_t index)
{
    return lilv_node_as_string(
        lilv_port_get_symbol(jittlePlugin(), lilv_plugin_get_port_by_index(jittlePlugin(), index)));
}

// Pairs are sorted by value, then label, so the result does not depend on the order lilv yields
// them; for example, 0 "1/4" comes first and 6 "FREE" last.
std::vector<std::pair<float, std::string>> scalePointsOf(const LilvPort* port)
{
    std::vector<std::pair<float, std::string>> points;
    LilvScalePoints* all = lilv_port_get_scale_points(jittlePlugin(), port);
    LILV_FOREACH(scale_points, i, all)
    {
        const LilvScalePoint* point = lilv_scale_points_get(all, i);
        points.emplace_back(lilv_node_as_float(lilv_scale_point_get_value(point)),
                            lilv_node_as_string(lilv_scale_point_get_label(point)));
    }
    // The labels were copied into std::string above, so the collection can be freed here.
    lilv_scale_points_free(all);
    std::sort(points.begin(), points.end());
    return points;
}
} // namespace

TEST(Lv2Ports, TheHostsPortsComeFirstUnderTheirOldSymbols)
{
    ASSERT_NE(jittlePlugin(), nullptr) << bundleDir();
    const char* symbols[] = {"audio_in_1", "audio_in_2", "audio_out_1",  "audio_out_2", "in",
                             "out",        "latency",    "freeWheeling", "enabled"};
    // Sessions store port values by symbol, so these nine must keep both their index and their
    // name.
    for (uint32_t index = 0; index < 9; ++index)
        EXPECT_EQ(symbolOf(index), symbols[index]) << index;
    // The nine host ports plus the 35 table rows make 44 ports.
    EXPECT_EQ(lilv_plugin_get_num_ports(jittlePlugin()), 9u + std::size(parameterPorts));
}

TEST(Lv2Ports, OneControlPortPerParameterInItsOwnUnits)
{
    ASSERT_NE(jittlePlugin(), nullptr) << bundleDir();
    LilvNode* control = lilv_new_uri(world(), LV2_CORE__ControlPort);
    LilvNode* input = lilv_new_uri(world(), LV2_CORE__InputPort);
    // Parameter ports start right after the nine host ports.
    uint32_t index = 9;
    for (const auto& row : parameterPorts)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(jittlePlugin(), index++);
        ASSERT_NE(port, nullptr) << row.symbol;
        // index was already advanced when the port was fetched, so index - 1 is this port's.
        EXPECT_EQ(symbolOf(index - 1), row.symbol);
        EXPECT_TRUE(lilv_port_is_a(jittlePlugin(), port, control) &&
                    lilv_port_is_a(jittlePlugin(), port, input))
            << row.symbol;
        LilvNode* name = lilv_port_get_name(jittlePlugin(), port);
        EXPECT_STREQ(lilv_node_as_string(name), row.name);
        lilv_node_free(name);
        // lilv_port_get_range gives new nodes, which the test frees after comparing them.
        LilvNode *deflt = nullptr, *minimum = nullptr, *maximum = nullptr;
        lilv_port_get_range(jittlePlugin(), port, &deflt, &minimum, &maximum);
        ASSERT_TRUE(deflt && minimum && maximum) << row.symbol;
        EXPECT_EQ(lilv_node_as_float(minimum), row.minimum) << row.symbol;
        EXPECT_EQ(lilv_node_as_float(maximum), row.maximum) << row.symbol;
        EXPECT_EQ(lilv_node_as_float(deflt), row.defaultValue) << row.symbol;
        lilv_node_free(deflt);
        lilv_node_free(minimum);
        lilv_node_free(maximum);
        EXPECT_EQ(hasProperty(port, LV2_CORE__integer), row.integer) << row.symbol;
        EXPECT_EQ(hasProperty(port, LV2_CORE__enumeration), row.enumeration) << row.symbol;
        EXPECT_EQ(hasProperty(port, LV2_CORE__toggled), row.toggled) << row.symbol;
        // Only enumeration ports may carry scale points; the labels of the two that do are checked
        // in ChoicesNameEachValue.
        if (!row.enumeration)
        {
            EXPECT_TRUE(scalePointsOf(port).empty()) << row.symbol;
        }
    }
    lilv_node_free(control);
    lilv_node_free(input);
}

// The ports are looked up by symbol, not index, so this test does not depend on port order. The
// expected points are already sorted by value to match scalePointsOf; note that 4 is "1/2" and 5
// is "1/1".
TEST(Lv2Ports, ChoicesNameEachValue)
{
    ASSERT_NE(jittlePlugin(), nullptr) << bundleDir();
    struct Row
    {
        const char* symbol;
        std::vector<std::pair<float, std::string>> points;
    };
    const Row rows[] = {
        {"st_rate", {{0, "1/4"}, {1, "1/8"}, {2, "1/16"}, {3, "1/32"}, {4, "1/2"}, {5, "1/1"}, {6, "FREE"}}},
        {"st_sketch_mode", {{0, "TIME"}, {1, "VOL"}, {2, "FILTER"}}}};
    for (const auto& row : rows)
    {
        LilvNode* symbol = lilv_new_string(world(), row.symbol);
        const LilvPort* port = lilv_plugin_get_port_by_symbol(jittlePlugin(), symbol);
        lilv_node_free(symbol);
        ASSERT_NE(port, nullptr) << row.symbol;
        EXPECT_EQ(scalePointsOf(port), row.points) << row.symbol;
    }
}
