/*
 * Runs NaN, infinities and the largest float through the filter, drive and liquid stages one at a
 * time, and checks that the output is finite before the bad block and again from the block after
 * it. It also checks that LiquidStage::boundedStore clamps what it stores to ±1.5 and stores a NaN
 * as 0.
 */
#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace jittle;
using namespace testing_support;

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float largest = std::numeric_limits<float>::max();

// Counts the NaN or infinite samples in [from, to); `to` must not pass the vector's size.
size_t countNonFinite(const std::vector<float>& samples, size_t from, size_t to)
{
    size_t count = 0;
    for (size_t n = from; n < to; ++n)
        count += std::isfinite(samples[n]) ? 0 : 1;
    return count;
}
} // namespace

// The engine itself takes whatever it is handed (the processor silences non-finite input first),
// so a stage's own state must not keep a NaN, an infinity or an overflow past the block it came in.
TEST(EngineNonFiniteInput, FilterDriveAndLiquidStatesRecoverByTheNextBlock)
{
    struct Stage
    {
        const char* name;
        Effect effect;
    };
    const Stage stages[] = {{"filter", Effect::filter}, {"drive", Effect::drive}, {"liquid", Effect::liquid}};
    // `largest` is finite, so it reaches the stage as a legal value and probes overflow in the
    // stage's own arithmetic.
    const float badValues[] = {notANumber, inf, -inf, largest};
    constexpr size_t block = 512;

    for (const auto& stage : stages)
        for (const float bad : badValues)
        {
            SCOPED_TRACE(std::string(stage.name) + " with " + std::to_string(bad));
            EngineParams params;
            params.amounts[stage.effect] = 1.0f;
            auto signal = sineSignal(8 * block, 220.0, 48000.0, 0.5f);
            // Only block 2 (samples 1024 to 1535) is bad, with alternating sign on both channels;
            // blocks 0 and 1 stay clean and blocks 3 to 7 must recover.
            for (size_t n = 2 * block; n < 3 * block; ++n)
                signal.left[n] = signal.right[n] = (n % 2 == 0) ? bad : -bad;

            Session session(48000.0, params, signal);
            session.host.playing = true;
            session.run(signal.size(), block);

            // The bad block itself is left unchecked: only what comes before it and from the next
            // block on.
            EXPECT_EQ(countNonFinite(session.output.left, 0, 2 * block), 0u);
            EXPECT_EQ(countNonFinite(session.output.left, 3 * block, signal.size()), 0u);
            EXPECT_EQ(countNonFinite(session.output.right, 3 * block, signal.size()), 0u);
        }
}

TEST(LiquidStage, StoredValueIsClampedAndANaNIsStoredAsSilence)
{
    // Each row pairs an input with its stored value, e.g. 2.0 stores 1.5 and -7.0 stores -1.5.
    const std::pair<float, float> rows[] = {{0.25f, 0.25f}, {-1.5f, -1.5f},    {1.5f, 1.5f},
                                            {2.0f, 1.5f},   {-7.0f, -1.5f},    {inf, 1.5f},
                                            {-inf, -1.5f},  {notANumber, 0.0f}};
    for (const auto& [in, stored] : rows)
        EXPECT_EQ(LiquidStage::boundedStore(in), stored) << in;
}
