/*
 * Checks that SmoothedAmounts, stepped once per sample by moveTowards with the 20 ms knob
 * coefficient, behaves as a one-pole smoother yet lands exactly on its targets.
 * BlockSettings::fromParams supplies the targets and clamps the sketch amount. After one time
 * constant a value has covered about 1 - 1/e of the way. A further second brings every value onto
 * its target, and a second toward default params brings them all to zero.
 */
#include "engine/BlockSettings.h"
#include "engine/SmoothedAmounts.h"
#include "engine/StageContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace jittle
{
namespace
{

TEST(SmoothedAmounts, ReachTheirTargetsExactlyAndReturnToZero)
{
    EngineParams params;
    params.amounts[Effect::half] = 1.0f;
    params.amounts[Effect::pan] = 0.3f;
    params.sketchAmount = 7.0f; // clamps to 1
    const BlockSettings block = BlockSettings::fromParams(params);
    ASSERT_EQ(block.sketch, 1.0f);

    for (const double rate : {44100.0, 48000.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        const float coefficient = StageContext::forRate(rate).knobCoefficient;
        SmoothedAmounts amounts;
        // tau samples make one time constant of the 20 ms smoother.
        const int tau = static_cast<int>(0.02 * rate);
        for (int n = 0; n < tau; ++n)
            amounts.moveTowards(block.amounts, block.sketch, coefficient);
        EXPECT_NEAR(amounts[Effect::half], 1.0 - std::exp(-1.0), 0.002); // one time constant
        EXPECT_FALSE(amounts.onTargets(block.amounts, block.sketch));

        for (int n = 0; n < static_cast<int>(rate); ++n)
            amounts.moveTowards(block.amounts, block.sketch, coefficient);
        EXPECT_EQ(amounts[Effect::half], 1.0f);
        EXPECT_EQ(amounts[Effect::pan], 0.3f);
        EXPECT_EQ(amounts.sketch, 1.0f);
        EXPECT_EQ(amounts[Effect::gate], 0.0f);
        EXPECT_TRUE(amounts.onTargets(block.amounts, block.sketch));

        const BlockSettings off = BlockSettings::fromParams(EngineParams{});
        for (int n = 0; n < static_cast<int>(rate); ++n)
            amounts.moveTowards(off.amounts, off.sketch, coefficient);
        EXPECT_TRUE(amounts.allZero());
    }
}

} // namespace
} // namespace jittle
