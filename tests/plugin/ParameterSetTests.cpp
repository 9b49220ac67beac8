/*
 * Checks the parameter set the host sees on a fresh JittleAudioProcessor. It expects 35 parameters
 * in a fixed order, st_rate first and bypass last, with their ranges, steps, names and defaults
 * matching a hand-written table. Separate tests cover the skew of st_free_ms, the choice lists,
 * the integer range, the bypass switch and the decimals of host text. rangedTable pairs host
 * indices with expected rows, and ranged() casts each host parameter so that its id and range can
 * be read. Each test builds its own processor, so no test shares state with another.
 */
#include "processor/FiniteValueParameter.h"
#include "processor/JittleAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Range, step and default are in the parameter's own units, not normalised ones.
struct ExpectedParameter
{
    const char* id;
    const char* name;
    float start, end, interval, defaultValue;
};

// The host's view of every float and integer parameter, in host order (choices and the switch apart).
std::vector<std::pair<int, ExpectedParameter>> rangedTable()
{
    // Indices 0, 15 and 34 are left out of this table; the sketch steps are appended below at 16
    // to 31.
    std::vector<std::pair<int, ExpectedParameter>> rows{
        {1, {"st_free_ms", "Free Ms", 10.0f, 2000.0f, 0.1f, 125.0f}},
        {2, {"st_seed", "Seed", 1.0f, 9999.0f, 1.0f, 42.0f}},
        {3, {"jt_half", "Half", 0.0f, 1.0f, 0.0001f, 0.0f}},
        {4, {"jt_repeat", "Repeat", 0.0f, 1.0f, 0.0001f, 0.0f}},
        {5, {"jt_reverse", "Reverse", 0.0f, 1.0f, 0.0001f, 0.0f}},
        {6, {"jt_stop", "Stop", 0.0f, 1.0f, 0.0001f, 0.0f}},
        {7, {"jt_scratch", "Scratch", 0.0f, 1.0f, 0.0001f, 0.0f}},
        {8, {"jt_gate", "Gate", 0.0f, 1.0f, 0.0001f, 0.0f}},
        {9, {"jt_pump", "Pump", 0.0f, 1.0f, 0.0001f, 0.0f}},
        {10, {"jt_filter", "Filter", 0.0f, 1.0f, 0.0001f, 0.0f}},
        {11, {"jt_drive", "Drive", 0.0f, 1.0f, 0.0001f, 0.0f}},
        {12, {"jt_liquid", "Liquid", 0.0f, 1.0f, 0.0001f, 0.0f}},
        {13, {"jt_pan", "Pan", 0.0f, 1.0f, 0.0001f, 0.0f}},
        {14, {"st_sketch", "Sketch", 0.0f, 1.0f, 0.0001f, 0.0f}},
        {32, {"mix", "Mix", 0.0f, 1.0f, 0.0001f, 1.0f}},
        {33, {"gain", "Output", -24.0f, 12.0f, 0.1f, 0.0f}},
    };
    // The rows hold const char* pointers into these strings, so the strings are static and filled
    // only once. Filling them again would reallocate them and leave the earlier rows' pointers
    // dangling.
    static std::vector<std::string> sketchIds, sketchNames;
    if (sketchIds.empty())
        for (int k = 0; k < 16; ++k)
        {
            sketchIds.push_back("st_sk" + std::to_string(k));
            sketchNames.push_back("Sketch " + std::to_string(k + 1));
        }
    // Sixteen steps at host indices 16 to 31, each 0 to 1 in steps of 0.001; names count from 1,
    // so st_sk0 is "Sketch 1".
    for (int k = 0; k < 16; ++k)
        rows.push_back(
            {16 + k,
             {sketchIds[size_t(k)].c_str(), sketchNames[size_t(k)].c_str(), 0.0f, 1.0f, 0.001f, 0.0f}});
    return rows;
}

juce::RangedAudioParameter* ranged(juce::AudioProcessorParameter* p)
{
    // Gives nullptr for a parameter that is not ranged; the callers assert on that before they use
    // it.
    return dynamic_cast<juce::RangedAudioParameter*>(p);
}
} // namespace

TEST(ParameterSet, HostSeesThirtyFiveParametersInOrder)
{
    JittleAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    ASSERT_EQ(parameters.size(), 35);
    const auto& ids = ParameterIds::allParameterIds();
    ASSERT_EQ(ids.size(), 35);
    for (int i = 0; i < 35; ++i)
    {
        auto* p = ranged(parameters[i]);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getParameterID(), ids[i]) << i;
        // The parameter's own index must equal its place in getParameters.
        EXPECT_EQ(p->getParameterIndex(), i);
        EXPECT_TRUE(p->isAutomatable());
        EXPECT_FALSE(p->isMetaParameter());
        EXPECT_EQ(p->getLabel(), juce::String());
    }
    EXPECT_EQ(ranged(parameters[0])->getParameterID(), "st_rate");
    EXPECT_EQ(ranged(parameters[34])->getParameterID(), "bypass");
    // The preset list holds every parameter but bypass, so loading a preset never moves the bypass
    // switch.
    EXPECT_EQ(ParameterIds::presetParameterIds().size(), 34);
    EXPECT_FALSE(ParameterIds::presetParameterIds().contains("bypass"));
}

TEST(ParameterSet, RangesStepsAndDefaultsMatchTheTable)
{
    JittleAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    for (const auto& [index, expected] : rangedTable())
    {
        auto* p = ranged(parameters[index]);
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(expected.id);
        EXPECT_EQ(p->getParameterID(), juce::String(expected.id));
        EXPECT_EQ(p->getName(100), juce::String(expected.name));
        const auto& range = p->getNormalisableRange();
        EXPECT_FLOAT_EQ(range.start, expected.start);
        EXPECT_FLOAT_EQ(range.end, expected.end);
        EXPECT_FLOAT_EQ(range.interval, expected.interval);
        EXPECT_FLOAT_EQ(p->convertFrom0to1(p->getDefaultValue()), expected.defaultValue);
        EXPECT_FLOAT_EQ(processor.apvts.getRawParameterValue(expected.id)->load(), expected.defaultValue);
        // Index 1 is st_free_ms, the one skewed range, checked in its own test.
        if (index != 1)
        {
            EXPECT_FLOAT_EQ(range.skew, 1.0f);
        }
    }
}

TEST(ParameterSet, FreeMsIsSkewedSoThat250MsSitsAtMidTravel)
{
    JittleAudioProcessor processor;
    auto* p = processor.apvts.getParameter("st_free_ms");
    // With this skew, the midpoint is 0.5^(1/0.32769) ≈ 0.1206 of the span, and 10 + 1990 × 0.1206
    // ≈ 250 ms.
    EXPECT_NEAR(p->getNormalisableRange().skew, 0.32769f, 1e-5f);
    EXPECT_NEAR(p->convertFrom0to1(0.5f), 250.0f, 0.05f);
    EXPECT_FLOAT_EQ(p->convertFrom0to1(0.0f), 10.0f);
    EXPECT_FLOAT_EQ(p->convertFrom0to1(1.0f), 2000.0f);
    // The default of 125 ms lies below the 250 ms midpoint, so it sits below half travel.
    EXPECT_LT(p->getDefaultValue(), 0.5f);
}

TEST(ParameterSet, ChoicesAndSwitch)
{
    JittleAudioProcessor processor;
    auto* rateParameter = processor.apvts.getParameter("st_rate");
    const auto* rate = parameterOfKind<juce::AudioParameterChoice>(rateParameter);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rateParameter->getName(100), "Rate");
    EXPECT_EQ(rate->choices, juce::StringArray({"1/4", "1/8", "1/16", "1/32", "1/2", "1/1", "FREE"}));
    EXPECT_EQ(rate->getIndex(), 1);
    EXPECT_EQ(rateParameter->getCurrentValueAsText(), "1/8");
    EXPECT_FLOAT_EQ(processor.apvts.getRawParameterValue("st_rate")->load(), 1.0f);
    // convertTo0to1(6) selects index 6, "FREE"; the raw value holds the choice index as a float.
    rateParameter->setValueNotifyingHost(rateParameter->convertTo0to1(6.0f));
    EXPECT_FLOAT_EQ(processor.apvts.getRawParameterValue("st_rate")->load(), 6.0f);
    EXPECT_EQ(rate->getIndex(), 6);

    auto* modeParameter = processor.apvts.getParameter("st_sketch_mode");
    const auto* mode = parameterOfKind<juce::AudioParameterChoice>(modeParameter);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(modeParameter->getName(100), "Sketch Mode");
    EXPECT_EQ(mode->choices, juce::StringArray({"TIME", "VOL", "FILTER"}));
    EXPECT_EQ(mode->getIndex(), 0);

    const auto* seed = parameterOfKind<juce::AudioParameterInt>(processor.apvts.getParameter("st_seed"));
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(seed->getRange(), juce::Range<int>(1, 9999));

    auto* bypassParameter = processor.apvts.getParameter("bypass");
    const auto* bypass = parameterOfKind<juce::AudioParameterBool>(bypassParameter);
    ASSERT_NE(bypass, nullptr);
    EXPECT_EQ(bypassParameter->getName(100), "Bypass");
    EXPECT_FALSE(bypass->get());
    // The processor reports this same object as its bypass parameter, so the host's bypass and the
    // parameter are one.
    EXPECT_EQ(processor.getBypassParameter(), bypassParameter);
}

TEST(ParameterSet, HostTextTakesItsDecimalsFromTheStep)
{
    JittleAudioProcessor processor;
    struct Row
    {
        const char* id;
        float value;
        const char* text;
    };
    const Row rows[] = {
        {"jt_repeat", 0.5f, "0.5000"}, {"st_free_ms", 125.0f, "125.0"}, {"st_sk3", 0.25f, "0.250"},
        {"gain", -6.0f, "-6.0"},       {"st_seed", 42.0f, "42"},        {"st_rate", 2.0f, "1/16"},
    };
    for (const auto& row : rows)
    {
        auto* p = processor.apvts.getParameter(row.id);
        // Decimals follow the step: 0.0001 gives four, 0.1 gives one, 0.001 gives three and 1
        // gives none, while a choice shows its name. The length limit of 1024 leaves the text
        // uncut.
        EXPECT_EQ(p->getText(p->convertTo0to1(row.value), 1024), juce::String(row.text)) << row.id;
    }
}
