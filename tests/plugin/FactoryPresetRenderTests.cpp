#include "presets/FactoryPresets.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using namespace testing_support;

// Every factory preset, from a cold start, at the common rates: the host gets finite samples within
// -1..1 after the soft clip, never NaN, infinity or a denormal.
TEST(FactoryPresetRender, EveryPresetGivesFiniteBoundedOutputAtCommonRates)
{
    for (double rate : {44100.0, 48000.0, 96000.0})
        for (const auto& preset : factoryPresets())
        {
            PreparedProcessor p(rate, 512);
            for (const auto& [id, value] : preset.overrides)
                setParameter(*p, id, value);
            const int length = static_cast<int>(rate * 3.0);
            auto left = sine(length, rate, 55.0, 1.0f);
            std::vector<float> right(static_cast<size_t>(length));
            juce::Random random(7);
            for (auto& sample : right)
                sample = random.nextFloat() * 2.0f - 1.0f;
            auto out = renderThrough(*p, left, right, 512, &p.playHead, rate);
            int bad = 0;
            for (const auto* channel : {&out.left, &out.right})
                for (float y : *channel)
                {
                    const int kind = std::fpclassify(y);
                    bad += (kind == FP_NORMAL || kind == FP_ZERO) && std::abs(y) <= 1.0f ? 0 : 1;
                }
            EXPECT_EQ(bad, 0) << preset.name << " at " << rate;
        }
}
