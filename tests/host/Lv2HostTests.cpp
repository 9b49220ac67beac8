// Loads the built Jittle.lv2 the way an LV2 host does, through JUCE's LV2 hosting (lilv underneath),
// and checks what the host sees: identity, parameters in their own units, latency, audio and state.
#include "host/HostTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testing_support;

namespace
{
const juce::String pluginUri = juce::String(JITTLE_VENDOR_URL).trimCharactersAtEnd("/") + "/plugins/jittle";

// One format for the whole run: it scans only the build's LV2 folder (and the default folders,
// which the test's private HOME keeps empty of any other Jittle).
juce::LV2PluginFormat& format()
{
    static juce::LV2PluginFormat lv2;
    static const bool scanned = []
    {
        lv2.searchPathsForPlugins(
            juce::FileSearchPath(juce::File(JITTLE_LV2_PATH).getParentDirectory().getFullPathName()), false);
        return true;
    }();
    juce::ignoreUnused(scanned);
    return lv2;
}

std::unique_ptr<juce::PluginDescription> describeBundle()
{
    return describePlugin(format(), pluginUri);
}

std::unique_ptr<juce::AudioPluginInstance> loadBundle(double rate = 48000.0, int block = 512)
{
    return loadPlugin(format(), pluginUri, rate, block);
}

// LV2 parameters carry their real units; the host normalises them linearly over lv2:minimum..maximum.
struct ParameterRow
{
    const char* name;
    float minimum, maximum, defaultValue;
};

std::vector<ParameterRow> expectedParameters()
{
    std::vector<ParameterRow> rows{{"Rate", 0, 6, 1}, {"Free Ms", 10, 2000, 125}, {"Seed", 1, 9999, 42}};
    for (const char* effect : {"Half", "Repeat", "Reverse", "Stop", "Scratch", "Gate", "Pump", "Filter",
                               "Drive", "Liquid", "Pan", "Sketch"})
        rows.push_back({effect, 0, 1, 0});
    rows.push_back({"Sketch Mode", 0, 2, 0});
    static const juce::StringArray stepNames = []
    {
        juce::StringArray names;
        for (int k = 1; k <= 16; ++k)
            names.add("Sketch " + juce::String(k));
        return names;
    }();
    for (const auto& step : stepNames)
        rows.push_back({step.toRawUTF8(), 0, 1, 0});
    rows.push_back({"Mix", 0, 1, 1});
    rows.push_back({"Output", -24, 12, 0});
    rows.push_back({"Bypass", 0, 1, 0});
    return rows;
}

// The settings both the renderer and the bundle get: renderer arguments and the host's normalised
// values (these ranges are linear, so host and plug-in normalise alike).
const juce::StringArray renderSettings{"--set", "jt_repeat=1", "--set", "jt_reverse=0.5",
                                       "--set", "st_rate=2",   "--set", "jt_drive=0.7",
                                       "--set", "jt_pan=0.5"};
const std::pair<const char*, float> hostSettings[] = {
    {"Repeat", 1.0f}, {"Reverse", 0.5f}, {"Rate", 2.0f / 6.0f}, {"Drive", 0.7f}, {"Pan", 0.5f}};
} // namespace

TEST(Lv2Bundle, IdentityAsTheHostScansIt)
{
    auto description = describeBundle();
    ASSERT_NE(description, nullptr) << pluginUri.toStdString() << " not found beside " << JITTLE_LV2_PATH;
    EXPECT_EQ(description->fileOrIdentifier, pluginUri);
    EXPECT_EQ(description->name, "Jittle");
    EXPECT_EQ(description->manufacturerName, "Orvane");
    EXPECT_EQ(description->pluginFormatName, "LV2");
    EXPECT_FALSE(description->isInstrument);
    EXPECT_EQ(description->numInputChannels, 2);
    EXPECT_EQ(description->numOutputChannels, 2);
}

TEST(Lv2Bundle, ParametersInTheirOwnUnitsWithTheirDefaults)
{
    auto instance = loadBundle();
    ASSERT_NE(instance, nullptr);
    const auto& parameters = instance->getParameters();
    const auto rows = expectedParameters();
    // The host lists the parameters in its own order, and adds its own bypass switch for the
    // plug-in's lv2:enabled port.
    ASSERT_EQ(parameters.size(), int(rows.size()) + 1);
    juce::StringArray names;
    for (auto* p : parameters)
        names.add(p->getName(100));
    for (const auto& row : rows)
    {
        const auto occurrences = std::count(names.begin(), names.end(), juce::String(row.name));
        EXPECT_EQ(occurrences, juce::String(row.name) == "Bypass" ? 2 : 1) << row.name;
        auto* parameter = findParameter(*instance, row.name);
        ASSERT_NE(parameter, nullptr) << row.name;
        const auto expected = (row.defaultValue - row.minimum) / (row.maximum - row.minimum);
        EXPECT_NEAR(parameter->getDefaultValue(), expected, 1e-6f) << row.name;
        EXPECT_NEAR(parameter->getValue(), expected, 1e-6f) << row.name;
    }
    EXPECT_NE(instance->getBypassParameter(), nullptr);
    EXPECT_FALSE(instance->acceptsMidi());
    EXPECT_FALSE(instance->producesMidi());
}

// A host labels and sets a choice through its scale points, which must be in the parameter's units.
TEST(Lv2Bundle, ChoicesAreLabelledAndSetByTheirNames)
{
    auto instance = loadBundle();
    ASSERT_NE(instance, nullptr);
    struct Row
    {
        const char* parameter;
        const char* label;
        float normalised;
    };
    const Row rows[] = {{"Rate", "1/4", 0.0f},          {"Rate", "1/8", 1.0f / 6.0f},
                        {"Rate", "1/16", 2.0f / 6.0f},  {"Rate", "FREE", 1.0f},
                        {"Sketch Mode", "TIME", 0.0f},  {"Sketch Mode", "VOL", 0.5f},
                        {"Sketch Mode", "FILTER", 1.0f}};
    for (const auto& row : rows)
    {
        auto* p = findParameter(*instance, row.parameter);
        ASSERT_NE(p, nullptr) << row.parameter;
        EXPECT_NEAR(p->getValueForText(row.label), row.normalised, 1e-6f)
            << row.parameter << " " << row.label;
        EXPECT_EQ(p->getText(row.normalised, 100), juce::String(row.label)) << row.parameter;
    }
    EXPECT_EQ(
        findParameter(*instance, "Rate")->getText(findParameter(*instance, "Rate")->getDefaultValue(), 100),
        "1/8");
}

TEST(Lv2Bundle, ReportsNoLatency)
{
    auto instance = loadBundle();
    ASSERT_NE(instance, nullptr);
    juce::AudioBuffer<float> audio = testSignal(2048, 48000.0);
    HostPlayHead head;
    playThrough(*instance, audio, 48000.0, 512, head);
    EXPECT_EQ(instance->getLatencySamples(), 0);
}

// The bundle equals the offline renderer sample for sample, with the transport playing and stopped,
// and the song position and tempo reach it: the other transport's render differs.
class Lv2BundleAudio : public ::testing::TestWithParam<bool>
{
};

TEST_P(Lv2BundleAudio, EqualsTheOfflineRender)
{
    const bool playing = GetParam();
    const double rate = 48000.0;
    const int block = 512;
    const auto input = testSignal(48000, rate);

    juce::String log;
    auto arguments = renderSettings;
    arguments.addArray({"--bpm", "128", "--ppq", "1.3"});
    const auto playingRender = renderOffline(input, rate, arguments, log);
    ASSERT_EQ(playingRender.getNumSamples(), input.getNumSamples()) << log;
    arguments.add("--stopped");
    const auto stoppedRender = renderOffline(input, rate, arguments, log);
    ASSERT_EQ(stoppedRender.getNumSamples(), input.getNumSamples()) << log;

    auto instance = loadBundle(rate, block);
    ASSERT_NE(instance, nullptr);
    instance->prepareToPlay(rate, block);
    for (const auto& [name, normalised] : hostSettings)
    {
        auto* p = findParameter(*instance, name);
        ASSERT_NE(p, nullptr) << name;
        p->setValueNotifyingHost(normalised);
    }
    juce::AudioBuffer<float> audio(input);
    HostPlayHead head;
    head.bpm = 128.0;
    head.ppqStart = 1.3;
    head.playing = playing;
    playThrough(*instance, audio, rate, block, head, false);

    EXPECT_EQ(countDifferingSamples(audio, playing ? playingRender : stoppedRender), 0);
    EXPECT_GT(countDifferingSamples(audio, playing ? stoppedRender : playingRender), 0);
    EXPECT_GT(countDifferingSamples(audio, input), input.getNumSamples());
}

INSTANTIATE_TEST_SUITE_P(Transport, Lv2BundleAudio, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Playing" : "Stopped"; });

TEST(Lv2Bundle, StateRoundTripsThroughTheBundle)
{
    // A source set by the host saves its state into a target; a third instance gets the same values
    // from the host, a fourth none.
    auto source = loadBundle();
    auto target = loadBundle();
    auto setAlike = loadBundle();
    auto fresh = loadBundle();
    for (const auto* instance : {&source, &target, &setAlike, &fresh})
    {
        ASSERT_NE(*instance, nullptr);
        (*instance)->prepareToPlay(48000.0, 512);
    }
    const std::pair<const char*, float> changes[] = {
        {"Repeat", 0.25f}, {"Rate", 1.0f}, {"Sketch 5", 0.875f}, {"Output", 0.5f}, {"Seed", 0.5f}};
    for (auto* instance : {source.get(), setAlike.get()})
        for (const auto& [name, normalised] : changes)
            findParameter(*instance, name)->setValueNotifyingHost(normalised);
    // The host hands parameter changes to the plug-in's ports in its next run, as a DAW does.
    juce::AudioBuffer<float> audio = testSignal(512, 48000.0);
    HostPlayHead head;
    playThrough(*source, audio, 48000.0, 512, head, false);

    juce::MemoryBlock state;
    source->getStateInformation(state);
    ASSERT_GT(state.getSize(), 0u);
    target->setStateInformation(state.getData(), int(state.getSize()));
    // The host's controls show the restored values, and the target plays as the instance the host set
    // alike, not as a fresh one.
    for (int i = 0; i < source->getParameters().size(); ++i)
        EXPECT_FLOAT_EQ(target->getParameters()[i]->getValue(), source->getParameters()[i]->getValue())
            << source->getParameters()[i]->getName(100);
    for (const auto& [name, normalised] : changes)
        EXPECT_NEAR(findParameter(*target, name)->getValue(), normalised, 1e-4f) << name;
    std::vector<juce::AudioBuffer<float>> played;
    for (auto* instance : {target.get(), setAlike.get(), fresh.get()})
    {
        juce::AudioBuffer<float> block = testSignal(24000, 48000.0);
        HostPlayHead playing;
        playThrough(*instance, block, 48000.0, 512, playing, false);
        played.push_back(block);
    }
    EXPECT_EQ(countDifferingSamples(played[0], played[1]), 0);
    EXPECT_GT(countDifferingSamples(played[2], played[1]), 0);
}
