// A bounce equals playback in a real DAW: Ardour's export of one session is the same file at every
// buffer size, twice, after reopening, as a track bounce, in VST3 and in LV2, and equal to what
// jittle-render gives under a model of Ardour's calls. The sessions carry 272 samples of latency
// (a plug-in of the tests' own after Jittle), so every export rolls in from before the song by a
// length that follows the buffer size, as sessions with latent plug-ins do.
#include "ArdourRenderModel.h"
#include "ArdourSession.h"
#include "AudioComparison.h"
#include "ControlExpectations.h"
#include "presets/FactoryPresets.h"

#include <gtest/gtest.h>

#include <map>

using namespace ardour_tests;

namespace
{
using Settings = std::vector<std::pair<juce::String, double>>;

constexpr int sessionLatency = 272;
constexpr int bufferSizes[] = {64, 256, 1024, 2048};

struct Sound
{
    const char* name;
    Settings settings;
};

Settings standBack()
{
    Settings settings;
    for (const auto& [id, value] : findFactoryPreset("Stand Back")->overrides)
        settings.emplace_back(id, value);
    return settings;
}

std::vector<Sound> sounds()
{
    return {
        {"StandBack", standBack()},
        {"Replays",
         {{"st_rate", 2.0}, {"jt_repeat", 0.9}, {"jt_reverse", 0.8}, {"jt_stop", 0.85}, {"jt_scratch", 0.8}}},
        {"ToneAndSketchTime",
         {{"st_rate", 1.0},
          {"jt_pump", 0.7},
          {"jt_filter", 0.8},
          {"jt_liquid", 0.75},
          {"jt_pan", 0.7},
          {"st_sketch", 1.0},
          {"st_sketch_mode", 0.0},
          {"st_sk1", 0.25},
          {"st_sk5", 0.5},
          {"st_sk9", 0.25},
          {"st_sk13", 0.75}}}};
}

const char* formatName(PluginFormat format)
{
    return format == PluginFormat::vst3 ? "VST3" : "LV2";
}

class ArdourBounce : public ::testing::TestWithParam<std::tuple<int, double>>
{
protected:
    Sound sound() const { return sounds()[static_cast<size_t>(std::get<0>(GetParam()))]; }
    double tempo() const { return std::get<1>(GetParam()); }

    SessionPlan sessionAt(PluginFormat format, int bufferSize) const
    {
        SessionPlan plan;
        plan.input = loop(2);
        plan.plugin = format;
        plan.parameters = sound().settings;
        plan.tempo = tempo();
        plan.bufferSize = bufferSize;
        plan.latencyAfter = sessionLatency;
        plan.passes = {{"export", true, false}};
        return plan;
    }
};
} // namespace

TEST_P(ArdourBounce, EveryBufferSizeBothFormatsAndTheRendererGiveOneFile)
{
    std::map<PluginFormat, juce::AudioBuffer<float>> reference;
    for (const auto format : {PluginFormat::vst3, PluginFormat::lv2})
    {
        const JittleControls controls(format);
        for (const int bufferSize : bufferSizes)
        {
            SCOPED_TRACE(juce::String(formatName(format)) + " at buffer " + juce::String(bufferSize));
            auto plan = sessionAt(format, bufferSize);
            // At 1024 the session is also saved, reopened, exported again and bounced as a track.
            const bool full = bufferSize == 1024;
            if (full)
            {
                for (const auto& [id, value] : plan.parameters)
                    plan.readBack.add(id);
                plan.reopen = true;
                plan.passesAfterReopen = {{"reopened", true, true}};
            }
            const auto result = runSession(plan);
            ASSERT_TRUE(result.ok()) << result.failure;
            // The latency is there, so the export rolled in from before the song.
            EXPECT_EQ(result.worstLatencyPreroll, sessionLatency);
            EXPECT_EQ(result.trackLatency, sessionLatency);

            const auto& exported = result.passes.at("export").exported;
            ASSERT_EQ(exported.getNumSamples(), plan.input.getNumSamples());
            EXPECT_TRUE(allFinite(exported));
            EXPECT_GT(countDifferences(exported, plan.input), plan.input.getNumSamples() / 4);

            if (reference.count(format) == 0)
                reference[format] = exported;
            EXPECT_TRUE(bitIdentical(exported, reference[format])) << "against buffer 64";

            const ArdourExportModel model{format, bufferSize, result.worstLatencyPreroll,
                                          result.trackLatency};
            juce::String log;
            const auto rendered =
                renderWithJittleRender(plan.input, plan.parameters, tempo(), model.rendererOptions(), log);
            EXPECT_TRUE(bitIdentical(exported, rendered)) << "against jittle-render: " << log;

            if (!full)
                continue;
            EXPECT_TRUE(bitIdentical(result.passes.at("reopened").exported, exported)) << "after reopening";
            EXPECT_TRUE(bitIdentical(result.passes.at("reopened").bounced, exported)) << "the track bounced";
            expectControlsShow(result, controls, plan.parameters);
        }
    }
    ASSERT_EQ(reference.size(), 2u);
    EXPECT_TRUE(bitIdentical(reference[PluginFormat::lv2], reference[PluginFormat::vst3]))
        << "LV2 against VST3";
}

INSTANTIATE_TEST_SUITE_P(Sessions, ArdourBounce,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Values(120.0, 97.3)),
                         [](const auto& test)
                         {
                             const auto tempo = std::get<1>(test.param);
                             return sounds()[static_cast<size_t>(std::get<0>(test.param))].name +
                                    std::string(tempo == 120.0 ? "At120" : "At97_3");
                         });

// Every control Ardour shows, and the plug-in's own Bypass, come back as they were set after the
// session is saved and opened again; with Bypass on, what is exported is the input itself.
TEST(ArdourRecall, EveryControlAndTheBypassComeBackInBothFormats)
{
    Settings settings;
    for (int index = 0; index < ParameterTable::numParameters; ++index)
    {
        const auto& row = ParameterTable::rows[static_cast<size_t>(index)];
        // A value away from the default, on the parameter's steps: the range's lower quarter for the
        // wide ranges, a middle choice for the choices, the switch on.
        const juce::String id(row.id);
        double value = row.start + 0.25 * (row.end - row.start);
        if (id == "st_rate")
            value = 4.0;
        else if (id == "st_sketch_mode")
            value = 2.0;
        else if (id == "st_seed")
            value = 777.0;
        else if (id == "bypass")
            value = 1.0;
        else if (id == "st_free_ms")
            value = 500.0;
        settings.emplace_back(id, value);
    }
    for (const auto format : {PluginFormat::vst3, PluginFormat::lv2})
    {
        SCOPED_TRACE(formatName(format));
        const JittleControls controls(format);
        SessionPlan plan;
        plan.input = loop(1);
        plan.plugin = format;
        plan.parameters = settings;
        for (const auto& [id, value] : settings)
            plan.readBack.add(id);
        plan.passes = {{"saved", true, false}};
        plan.reopen = true;
        plan.passesAfterReopen = {{"reopened", true, false}};
        const auto result = runSession(plan);
        ASSERT_TRUE(result.ok()) << result.failure;
        expectControlsShow(result, controls, settings);
        EXPECT_TRUE(bitIdentical(result.passes.at("saved").exported, plan.input)) << "bypassed when saved";
        EXPECT_TRUE(bitIdentical(result.passes.at("reopened").exported, plan.input))
            << "bypassed when reopened";
    }
}

// Ardour's generic controls for the LV2: RATE and MODE list their named choices, SEED takes whole
// numbers, the switch is a toggle.
TEST(ArdourLv2, ControlsAreChoicesWholeNumbersAndAToggle)
{
    SessionPlan plan;
    plan.input = loop(1);
    plan.plugin = PluginFormat::lv2;
    plan.describe = true;
    plan.passes = {};
    const auto result = runSession(plan);
    ASSERT_TRUE(result.ok()) << result.failure;
    struct Row
    {
        const char* label;
        bool enumeration, integer, toggled;
        double lower, upper;
    };
    for (const Row& row :
         {Row{"Rate", true, true, false, 0, 6}, Row{"Sketch Mode", true, true, false, 0, 2},
          Row{"Seed", false, true, false, 1, 9999}, Row{"Bypass", false, true, true, 0, 1},
          Row{"Repeat", false, false, false, 0, 1}, Row{"Output", false, false, false, -24, 12},
          Row{"Free Ms", false, false, false, 10, 2000}})
    {
        SCOPED_TRACE(row.label);
        ASSERT_EQ(result.descriptors.count(row.label), 1u);
        const auto& descriptor = result.descriptors.at(row.label);
        EXPECT_EQ(descriptor.enumeration, row.enumeration);
        EXPECT_EQ(descriptor.integer, row.integer);
        EXPECT_EQ(descriptor.toggled, row.toggled);
        EXPECT_EQ(descriptor.lower, row.lower);
        EXPECT_EQ(descriptor.upper, row.upper);
    }
}
