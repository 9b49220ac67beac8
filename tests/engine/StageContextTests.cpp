/*
 * Checks StageContext::forRate at several rates. The sample rate is kept, the fade length is 3 ms
 * in whole samples and the half-fade length 8 ms, both rounded down (352.8 becomes 352 at 44.1
 * kHz), with lower limits of 16 and 32. fadeLengthFor gives the same fade as the context.
 */
#include "engine/StageContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace jittle
{
namespace
{

TEST(StageContext, FadesAndTimeConstantsFollowTheSampleRate)
{
    struct Row
    {
        double rate;
        int fade, halfFade;
    };
    const Row rows[] = {
        {44100, 132, 352},    {48000, 144, 384}, {96000, 288, 768},
        {8000, 24, 64},       {2000, 16, 32}, // the fades' lower limits
        {768000, 2304, 6144},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.rate);
        const StageContext context = StageContext::forRate(row.rate);
        EXPECT_EQ(context.sampleRate, row.rate);
        EXPECT_EQ(context.fadeLength, row.fade);
        EXPECT_EQ(StageContext::fadeLengthFor(row.rate), row.fade);
        EXPECT_EQ(context.halfFadeLength, row.halfFade);
        // One-pole time constants 20 ms, 2.5 ms, 4 ms and a 9 kHz low-pass.
        EXPECT_NEAR(context.knobCoefficient, 1.0 - std::exp(-1.0 / (0.02 * row.rate)), 1e-6);
        EXPECT_NEAR(context.gainCoefficient, 1.0 - std::exp(-1.0 / (0.0025 * row.rate)), 1e-6);
        EXPECT_NEAR(context.cutoffCoefficient, 1.0 - std::exp(-1.0 / (0.004 * row.rate)), 1e-6);
        EXPECT_NEAR(context.toneCoefficient,
                    1.0 - std::exp(-2.0 * 3.14159265358979323846 * 9000.0 / row.rate), 1e-6);
    }
}

} // namespace
} // namespace jittle
