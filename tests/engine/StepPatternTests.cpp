/*
 * Tests the per-step decision logic. seedWord and unit turn a seed into hash values,
 * variantSelector and gateValue derive per-position values from them, and decideStep combines a
 * StepRequest's amounts, gate and half flags, and running-event state into a StepDecision.
 * decideStep folds the step index into a 32-step cycle, so steps before the song start repeat the
 * pattern. The cases pin exact values for seed 42 and firing rates over many seeds. They also
 * cover precedence among effects and how variants shrink to fit a 3 s limit, a period range and
 * the fade length.
 */
#include "EngineTestHelpers.h"
#include "engine/StepPattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace jittle
{
namespace
{

using testing_support::amountOf;

// "1/16" at 48 kHz and 120 BPM, far from the 3 s limit.
StepRequest requestAt(int64_t stepIndex, int32_t seed = 42)
{
    StepRequest r;
    r.stepIndex = stepIndex;
    r.seed = seed;
    // A sixteenth at 120 BPM and 48 kHz: 48000 × 60 / 120 / 4 = 6000 samples.
    r.stepLength = 6000.0;
    r.sampleRate = 48000.0;
    r.fadeLength = 144;
    return r;
}

TEST(StepPattern, SeedFortyTwoGivesItsSeedWordVariantSelectorsAndGateValueToSixPlaces)
{
    EXPECT_EQ(seedWord(42), 0xf519f70au);
    const float expectedU[] = {0.107603f, 0.411508f, 0.657446f, 0.133663f};
    for (int l = 0; l < 4; ++l)
        EXPECT_NEAR(variantSelector(l, seedWord(42)), expectedU[l], 5e-7f) << l;
    EXPECT_NEAR(gateValue(1, seedWord(42)), 0.593239f, 5e-7f);
    EXPECT_EQ(unit(0), 0.0f);
    // unit maps the whole 32-bit range into [0, 1) and never reaches 1.
    EXPECT_LT(unit(0xffffffffu), 1.0f);
}

TEST(StepPattern, HashValuesAreExactMultiplesOfTwoToTheMinus24)
{
    for (uint32_t x = 1; x < 2000000000u; x += 7777777u)
    {
        const float u = unit(x);
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        // Scaling by 2^24 must give a whole number, so unit keeps at most 24 bits, which a float
        // holds exactly.
        const float scaled = u * 16777216.0f;
        ASSERT_EQ(scaled, std::floor(scaled)) << x;
    }
}

TEST(StepPattern, RepeatFiresOnTheFirstStepInItsShortestVariant)
{
    // Seed 42, cycle position 0: the REPEAT hash is 0.391585, below 0.9, and u = 0.107603 picks k = 0.
    StepRequest r = requestAt(0);
    r.repeat = 1.0f;
    const StepDecision d = decideStep(r);
    EXPECT_EQ(d.action, EventAction::Start);
    EXPECT_EQ(d.kind, EventKind::Repeat);
    EXPECT_EQ(d.steps, 1);
    EXPECT_EQ(d.first, 3000.0); // half a step

    // The threshold sits at 0.391585 / 0.9 of the knob.
    r.repeat = 0.4352f;
    // 0.391585 / 0.9 ≈ 0.435094, so 0.4352 fires and 0.4350 does not; below the threshold the
    // decision is End.
    EXPECT_EQ(decideStep(r).action, EventAction::Start);
    r.repeat = 0.4350f;
    EXPECT_EQ(decideStep(r).action, EventAction::End);
}

TEST(StepPattern, CyclePositionWrapsNegativeIndices)
{
    struct Row
    {
        int64_t index;
        int position;
    };
    // The position is the index modulo 32 taken into 0..31: -1 and -33 give 31, INT64_MIN is a
    // multiple of 32, and INT64_MAX leaves 31.
    const Row rows[] = {{0, 0},   {31, 31},  {32, 0},  {33, 1},        {-1, 31},
                        {-32, 0}, {-33, 31}, {-31, 1}, {INT64_MIN, 0}, {INT64_MAX, 31}};
    for (const Row& row : rows)
        EXPECT_EQ(cyclePosition(row.index), row.position) << row.index;

    // A step before the song start decides exactly as its cycle position does.
    for (const int64_t index : {int64_t{-1}, int64_t{-31}, int64_t{-64}})
    {
        StepRequest before = requestAt(index), after = requestAt(cyclePosition(index));
        before.repeat = after.repeat = before.stop = after.stop = 1.0f;
        before.gateOn = after.gateOn = true;
        const StepDecision a = decideStep(before), b = decideStep(after);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.steps, b.steps);
        EXPECT_EQ(a.gateOpen, b.gateOpen);
    }
}

TEST(StepPattern, GateClosesOnSeededStepsButNeverOnTheFirstOfSixteen)
{
    StepRequest r = requestAt(1);
    r.gateOn = true;
    EXPECT_EQ(decideStep(r).gateOpen, 0.0f); // g = 0.593239 at cycle position 1
    r.gateOn = false;
    // With the gate off, the same step stays open.
    EXPECT_EQ(decideStep(r).gateOpen, 1.0f);

    int closed = 0, decisions = 0;
    for (int32_t seed = 0; seed < 500; ++seed)
    {
        for (int l = 0; l < 32; ++l)
        {
            StepRequest q = requestAt(l, seed);
            q.gateOn = true;
            const float open = decideStep(q).gateOpen;
            // Positions 0 and 16 of the 32-step cycle never close.
            if (l % 16 == 0)
                ASSERT_EQ(open, 1.0f) << seed;
            else
            {
                closed += open == 0.0f;
                ++decisions;
            }
        }
    }
    // Over the other positions, about 42 percent of steps close.
    EXPECT_NEAR(static_cast<double>(closed) / decisions, 0.42, 0.02);
}

TEST(StepPattern, GateIsDecidedAlsoWhileAnEventHoldsTheStep)
{
    StepRequest r = requestAt(1);
    r.gateOn = true;
    r.repeat = 1.0f;
    r.eventActive = true;
    r.stepsLeft = 3;
    const StepDecision d = decideStep(r);
    EXPECT_EQ(d.action, EventAction::Continue);
    // While an event holds the step, the action is Continue and steps counts down from stepsLeft,
    // here 3 to 2, yet the gate is still decided.
    EXPECT_EQ(d.steps, 2);
    EXPECT_EQ(d.gateOpen, 0.0f);

    r.stepsLeft = 1; // the last held step is over: decide afresh
    EXPECT_EQ(decideStep(r).action, EventAction::Start);
}

TEST(StepPattern, HalfReAnchorsEveryEighthStepWhileOnAndRunning)
{
    for (int l = 0; l < 32; ++l)
    {
        StepRequest r = requestAt(l + 64);
        r.halfOn = true;
        r.halfActive = true;
        // Re-anchoring happens on every eighth step, and only while half is both on and active.
        EXPECT_EQ(decideStep(r).reanchorHalf, l % 8 == 0) << l;
        r.halfActive = false;
        EXPECT_FALSE(decideStep(r).reanchorHalf);
        r.halfActive = true;
        r.halfOn = false;
        EXPECT_FALSE(decideStep(r).reanchorHalf);
    }
}

TEST(StepPattern, FiringRatesAtFullAmountFollowTheEffectOrder)
{
    struct Row
    {
        EventKind kind;
        double rate;
    };
    // Rates at full amount with one effect up at a time: 0.55, 0.8, 0.85 and 0.9 of all steps.
    const Row rows[] = {{EventKind::Stop, 0.55},
                        {EventKind::Scratch, 0.8},
                        {EventKind::Reverse, 0.85},
                        {EventKind::Repeat, 0.9}};
    for (const Row& row : rows)
    {
        int fired = 0, total = 0, longer = 0;
        for (int32_t seed = 0; seed < 1000; ++seed)
        {
            for (int l = 0; l < 32; ++l, ++total)
            {
                StepRequest r = requestAt(l, seed);
                amountOf(r, row.kind) = 1.0f;
                const StepDecision d = decideStep(r);
                if (d.action != EventAction::Start)
                    continue;
                ASSERT_EQ(d.kind, row.kind);
                ++fired;
                if (row.kind == EventKind::Stop)
                {
                    // At this step length Stop takes 2 or 4 steps, each about half the time.
                    ASSERT_TRUE(d.steps == 2 || d.steps == 4) << d.steps;
                    longer += d.steps == 4;
                }
            }
        }
        EXPECT_NEAR(static_cast<double>(fired) / total, row.rate, 0.01) << static_cast<int>(row.kind);
        if (row.kind == EventKind::Stop)
        {
            EXPECT_NEAR(static_cast<double>(longer) / fired, 0.5, 0.02);
        }
    }
}

TEST(StepPattern, AmountsChangeWhetherAnEffectFiresButNeverItsVariant)
{
    const EventKind kinds[] = {EventKind::Stop, EventKind::Scratch, EventKind::Reverse, EventKind::Repeat};
    for (int32_t seed = 0; seed < 200; ++seed)
    {
        for (int l = 0; l < 32; ++l)
        {
            for (const EventKind kind : kinds)
            {
                StepRequest full = requestAt(l, seed), partial = full;
                amountOf(full, kind) = 1.0f;
                amountOf(partial, kind) = 0.4f;
                const StepDecision a = decideStep(full), b = decideStep(partial);
                // Only steps that fire at 0.4 are compared; firing at full amount need not imply
                // firing at 0.4.
                if (b.action != EventAction::Start)
                    continue;
                // Firing at a lower amount implies firing at full, with the same variant.
                ASSERT_EQ(a.action, EventAction::Start);
                ASSERT_EQ(a.kind, b.kind);
                ASSERT_EQ(a.steps, b.steps);
                ASSERT_EQ(a.first, b.first);
                ASSERT_EQ(a.second, b.second);
            }
            // With all four up, whichever fires keeps the variant it has on its own.
            StepRequest all = requestAt(l, seed);
            all.stop = all.scratch = all.reverse = all.repeat = 0.7f;
            const StepDecision d = decideStep(all);
            if (d.action != EventAction::Start)
                continue;
            StepRequest alone = requestAt(l, seed);
            amountOf(alone, d.kind) = 1.0f;
            // With all four at 0.7, the winning effect picks the same variant it picks alone at
            // full amount.
            const StepDecision e = decideStep(alone);
            ASSERT_EQ(e.steps, d.steps);
            ASSERT_EQ(e.first, d.first);
        }
    }
}

// The seed and cycle position of the first step where the effect fires alone at full amount with a
// variant selector in [low, high).
StepRequest findStep(EventKind kind, float low, float high)
{
    // Searches seeds upward without end until a match is found, trying all 32 positions of each.
    for (int32_t seed = 0;; ++seed)
    {
        for (int l = 0; l < 32; ++l)
        {
            const float u = variantSelector(l, seedWord(seed));
            StepRequest r = requestAt(l, seed);
            amountOf(r, kind) = 1.0f;
            if (u >= low && u < high && decideStep(r).action == EventAction::Start)
                return r;
        }
    }
}

TEST(StepPattern, VariantsAndTheirShrinkingAtSlowRates)
{
    // 48 kHz: 3 s limit = 144000 samples, fadeLength 144. "1/16" at 120 BPM = 6000 samples,
    // "1/1" at 30 BPM = 384000 samples (8 s), "1/32" at 300 BPM = 1200 samples.
    struct Row
    {
        EventKind kind;
        float low, high;
        double stepLength;
        int steps;
        double first, second;
    };
    // Stop lasts steps × step length and halves its steps until it fits 3 s: 4 × 384000 becomes 1
    // step, then 144000. Scratch's second value is 0.62 of its period: 0.62 × 3000 = 1860 and 0.62
    // × 2160 = 1339.2. Repeat's 1200-sample row gives a 300-sample loop, which is raised to 3 ×
    // 144 = 432.
    const Row rows[] = {
        {EventKind::Stop, 0.0f, 0.5f, 6000, 2, 12000, 0},
        {EventKind::Stop, 0.5f, 1.0f, 6000, 4, 24000, 0},
        {EventKind::Stop, 0.5f, 1.0f, 384000, 1, 144000, 0}, // 4 -> 2 -> 1, capped at 3 s
        {EventKind::Stop, 0.0f, 0.5f, 60000, 2, 120000, 0},  // 2.5 s: fits
        {EventKind::Stop, 0.5f, 1.0f, 60000, 2, 120000, 0},  // 4 x 1.25 s is too long: 2
        {EventKind::Scratch, 0.0f, 0.3f, 6000, 1, 3000, 1860},
        {EventKind::Scratch, 0.3f, 0.6f, 6000, 1, 6000, 3720},
        {EventKind::Scratch, 0.6f, 1.0f, 6000, 2, 6000, 3720},
        {EventKind::Scratch, 0.6f, 1.0f, 384000, 1, 24000, 14880}, // period at most half a second
        {EventKind::Scratch, 0.0f, 0.3f, 1200, 1, 2160, 1339.2},   // and at least 45 ms
        {EventKind::Reverse, 0.0f, 0.5f, 6000, 1, 1, 0},
        {EventKind::Reverse, 0.5f, 1.0f, 6000, 2, 1, 0},
        {EventKind::Reverse, 0.5f, 1.0f, 384000, 1, 1, 0},
        {EventKind::Repeat, 0.0f, 0.25f, 6000, 1, 3000, 0},
        {EventKind::Repeat, 0.25f, 0.5f, 6000, 2, 3000, 0},
        {EventKind::Repeat, 0.5f, 0.75f, 6000, 2, 1500, 0},
        {EventKind::Repeat, 0.75f, 1.0f, 6000, 4, 6000, 0},
        {EventKind::Repeat, 0.0f, 0.25f, 384000, 1, 192000, 0}, // one step: not shrunk, not halved
        {EventKind::Repeat, 0.25f, 0.5f, 384000, 1, 96000, 0},  // shrunk, loop halved once
        {EventKind::Repeat, 0.5f, 0.75f, 384000, 1, 48000, 0},
        {EventKind::Repeat, 0.75f, 1.0f, 384000, 1, 192000, 0}, // 4 -> 1, still halved only once
        {EventKind::Repeat, 0.5f, 0.75f, 1200, 2, 432, 0},      // 300 samples is below 3 x fadeLength
    };
    for (const Row& row : rows)
    {
        StepRequest r = findStep(row.kind, row.low, row.high);
        // The variant selector depends only on seed and position, so changing stepLength after the
        // search keeps it.
        r.stepLength = row.stepLength;
        const StepDecision d = decideStep(r);
        SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(row.kind) << " u in [" << row.low
                                          << ", " << row.high << ") step " << row.stepLength);
        ASSERT_EQ(d.action, EventAction::Start);
        EXPECT_EQ(d.kind, row.kind);
        EXPECT_EQ(d.steps, row.steps);
        EXPECT_DOUBLE_EQ(d.first, row.first);
        EXPECT_DOUBLE_EQ(d.second, row.second);
    }
}

TEST(StepPattern, EarlierEffectsTakePrecedence)
{
    // Seed 42, cycle position 1: STOP, SCRATCH, REVERSE and REPEAT would all fire on their own.
    StepRequest r = requestAt(1);
    r.stop = r.scratch = r.reverse = r.repeat = 1.0f;
    EXPECT_EQ(decideStep(r).kind, EventKind::Stop);
    r.stop = 0.0f;
    EXPECT_EQ(decideStep(r).kind, EventKind::Scratch);
    r.scratch = 0.0f;
    EXPECT_EQ(decideStep(r).kind, EventKind::Reverse);
    r.reverse = 0.0f;
    EXPECT_EQ(decideStep(r).kind, EventKind::Repeat);
    r.repeat = 0.00009f; // at or below 1e-4 an amount is off
    EXPECT_EQ(decideStep(r).action, EventAction::End);
}

} // namespace
} // namespace jittle
