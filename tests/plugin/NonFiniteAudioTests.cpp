// Non-finite numbers from the host, in the audio or in parameter values, must never reach the
// engine's state or the output: a NaN or infinite input sample is silence, a NaN parameter value
// leaves the last good value in force.
#include "presets/FactoryPresets.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testing_support;

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 512;
constexpr int length = 48000 * 3;
constexpr int badStart = 94 * block; // the bad block starts just under 1 s in
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

struct Setting
{
    juce::String label;
    std::vector<std::pair<juce::String, float>> values;
};

// Every factory preset, each stage alone at full, the sketch in each mode, and everything idle.
std::vector<Setting> settings()
{
    std::vector<Setting> rows{{"idle", {}}};
    for (const auto& preset : factoryPresets())
        rows.push_back({preset.name, preset.overrides});
    for (const char* id : ParameterTable::effectIds)
        rows.push_back({id, {{id, 1.0f}, {"st_rate", 2.0f}}});
    for (float mode : {0.0f, 1.0f, 2.0f})
        rows.push_back({"sketch mode " + juce::String(mode),
                        {{"st_sketch", 1.0f}, {"st_sketch_mode", mode}, {"st_sk0", 0.9f}, {"st_sk3", 0.6f}}});
    return rows;
}

struct Input
{
    std::vector<float> left, right;
};

// A chord-ish sine on the left, noise on the right, with one host block replaced by fill(n).
template <typename Fill> Input inputWithBlock(Fill fill)
{
    Input in{sine(length, rate, 110.0, 0.6f), std::vector<float>(static_cast<size_t>(length))};
    juce::Random random(11);
    for (auto& sample : in.right)
        sample = (random.nextFloat() * 2.0f - 1.0f) * 0.6f;
    for (int n = badStart; n < badStart + block; ++n)
    {
        in.left[size_t(n)] = fill(n);
        in.right[size_t(n)] = fill(n + 1);
    }
    return in;
}

RenderResult render(const Setting& setting, const Input& in)
{
    PreparedProcessor p(rate, block);
    p.playHead.playing = true;
    for (const auto& [id, value] : setting.values)
        setParameter(*p, id, value);
    return renderThrough(*p, in.left, in.right, block, &p.playHead, rate);
}

int countOutsideUnitRange(const RenderResult& out)
{
    int bad = 0;
    for (const auto* channel : {&out.left, &out.right})
        for (const float y : *channel)
            bad += std::isfinite(y) && std::abs(y) <= 1.0f ? 0 : 1;
    return bad;
}
} // namespace

TEST(NonFiniteInput, NaNAndInfiniteSamplesAreSilenceThroughEveryPresetAndStage)
{
    const auto silent = inputWithBlock([](int) { return 0.0f; });
    const std::pair<const char*, float> badValues[] = {
        {"NaN", notANumber}, {"+Inf", infinity}, {"-Inf", -infinity}};

    for (const auto& setting : settings())
    {
        const auto reference = render(setting, silent);
        for (const auto& [label, bad] : badValues)
        {
            SCOPED_TRACE((setting.label + " with " + label).toStdString());
            const float value = bad;
            const auto out =
                render(setting, inputWithBlock([value](int n) { return n % 3 == 0 ? value : 0.25f; }));
            const auto expected =
                render(setting, inputWithBlock([](int n) { return n % 3 == 0 ? 0.0f : 0.25f; }));
            EXPECT_EQ(countOutsideUnitRange(out), 0);
            EXPECT_TRUE(out.left == expected.left && out.right == expected.right)
                << "a non-finite sample is exactly a silent one";
            const auto whole = render(setting, inputWithBlock([value](int) { return value; }));
            EXPECT_EQ(countOutsideUnitRange(whole), 0);
            EXPECT_TRUE(whole.left == reference.left && whole.right == reference.right);
        }
    }
}

TEST(NonFiniteInput, HugeSamplesStayWithinOneAndTheStagesRecover)
{
    for (const auto& setting : settings())
        for (const float huge : {1.0e30f, std::numeric_limits<float>::max()})
        {
            SCOPED_TRACE((setting.label + " with " + juce::String(huge)).toStdString());
            const auto out =
                render(setting, inputWithBlock([huge](int n) { return n % 2 == 0 ? huge : -huge; }));
            EXPECT_EQ(countOutsideUnitRange(out), 0);

            // A state left NaN would read as silence after the clip: the signal must still come through.
            float loudestAtTheEnd = 0.0f;
            for (size_t n = size_t(length - 12000); n < size_t(length); ++n)
                loudestAtTheEnd = std::max(loudestAtTheEnd, std::abs(out.right[n]));
            EXPECT_GT(loudestAtTheEnd, 0.01f);
        }
}

TEST(NonFiniteParameters, ANaNValueReachingTheCallbackLeavesTheLastGoodValueForEveryParameter)
{
    // Every parameter in use, so that each one's value shows in the output.
    std::vector<std::pair<juce::String, float>> busy{{"st_rate", 2.0f},   {"st_seed", 7.0f},
                                                     {"st_sketch", 0.7f}, {"st_sketch_mode", 2.0f},
                                                     {"mix", 0.7f},       {"gain", -3.0f}};
    for (const char* id : ParameterTable::effectIds)
        busy.push_back({id, 0.5f});
    for (int k = 0; k < jittle::numSketchSteps; ++k)
        busy.push_back({ParameterIds::sketchStep(k), 0.05f * float(k)});

    const auto input = sine(block * 40, rate, 150.0, 0.7f);
    for (const auto& id : ParameterIds::allParameterIds())
    {
        SCOPED_TRACE(id.toStdString());
        PreparedProcessor withNaN(rate, block), reference(rate, block);
        for (auto* p : {&withNaN, &reference})
        {
            p->playHead.playing = true;
            for (const auto& [busyId, value] : busy)
                setParameter(**p, busyId, value);
        }
        auto* parameter = withNaN->apvts.getParameter(id);
        const auto part = [&input](int from, int to)
        { return std::vector<float>(input.begin() + from * block, input.begin() + to * block); };

        auto first = renderThrough(*withNaN, part(0, 10), part(0, 10), block, &withNaN.playHead, rate);
        auto firstRef = renderThrough(*reference, part(0, 10), part(0, 10), block, &reference.playHead, rate);
        ASSERT_EQ(first.left, firstRef.left);

        // As a host's automation arrives: straight into the parameter, NaN and all. The parameter
        // refuses it; the raw value the callback reads is given the NaN directly as well.
        parameter->setValueNotifyingHost(notANumber);
        withNaN->apvts.getRawParameterValue(id)->store(notANumber);
        auto during = renderThrough(*withNaN, part(10, 20), part(10, 20), block, &withNaN.playHead, rate, 0.0,
                                    10 * block);
        auto duringRef = renderThrough(*reference, part(10, 20), part(10, 20), block, &reference.playHead,
                                       rate, 0.0, 10 * block);
        EXPECT_EQ(during.left, duringRef.left);
        EXPECT_EQ(during.right, duringRef.right);

        // Nothing non-finite is saved: the value in force takes the NaN's place.
        juce::MemoryBlock saved;
        withNaN->getStateInformation(saved);
        auto xml = juce::AudioProcessor::getXmlFromBinary(saved.getData(), int(saved.getSize()));
        ASSERT_NE(xml, nullptr);
        for (auto* record : xml->getChildWithTagNameIterator("PARAM"))
        {
            if (record->getStringAttribute("id") == id)
            {
                EXPECT_EQ(float(record->getDoubleAttribute("value")),
                          parameter->convertFrom0to1(reference->apvts.getParameter(id)->getValue()));
            }
        }

        // The knob moved afterwards is followed again.
        for (auto* p : {&withNaN, &reference})
            (*p)->apvts.getParameter(id)->setValueNotifyingHost(0.4f);
        auto after = renderThrough(*withNaN, part(20, 40), part(20, 40), block, &withNaN.playHead, rate, 0.0,
                                   20 * block);
        auto afterRef = renderThrough(*reference, part(20, 40), part(20, 40), block, &reference.playHead,
                                      rate, 0.0, 20 * block);
        EXPECT_EQ(after.left, afterRef.left);
        EXPECT_EQ(after.right, afterRef.right);
    }
}

TEST(PrepareToPlay, ARateNoInterfaceRunsIsReplacedAndBypassStillEngages)
{
    for (const double badRate : {double(infinity), -double(infinity), double(notANumber), 0.0, -48000.0})
    {
        SCOPED_TRACE(badRate);
        PreparedProcessor p(badRate, block);
        setParameter(*p, "jt_drive", 1.0f);
        setParameter(*p, "gain", -12.0f);
        auto left = sine(block * 4, 44100.0, 220.0, 0.5f);
        auto right = left;
        auto out = renderThrough(*p, left, right, block, &p.playHead, 44100.0);
        EXPECT_EQ(countOutsideUnitRange(out), 0);
        EXPECT_NE(out.left[1000], left[1000]) << "processing";

        setParameter(*p, "bypass", 1.0f);
        out = renderThrough(*p, left, right, block, &p.playHead, 44100.0);
        // The 5 ms fade at the 44.1 kHz stand-in rate ends within the first block; then the input passes.
        for (size_t n = block; n < left.size(); ++n)
            ASSERT_EQ(out.left[n], left[n]) << n;
    }
}
