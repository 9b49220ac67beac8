// The sketch driven through the whole engine: the TIME delay, its fade-out, the pre-roll and the
// highlighted step output.
#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace jittle
{
namespace
{

using testing_support::Session;

using testing_support::exact_timeline::beat;
using testing_support::exact_timeline::bpm;
using testing_support::exact_timeline::rate;
using testing_support::exact_timeline::sixteenth;
constexpr int fade = 96; // 3 ms at 32 kHz
const StageContext context = StageContext::forRate(rate);

// Sample n of the ramp input is n on the left and -n on the right, so an output names the input
// position it came from.
Session rampSession(const EngineParams& params, int sixteenths)
{
    Session s(rate, params, testing_support::rampSignal(static_cast<size_t>(sixteenths) * sixteenth));
    s.host.bpm = bpm;
    return s;
}

EngineParams timeSketch(float amount)
{
    EngineParams p;
    p.sketchMode = SketchMode::time;
    p.sketchAmount = amount;
    return p;
}

// Left output expected from the TIME stage at full amount when a delay change from `from` to `to`
// samples began `sinceChange` samples ago.
double crossfaded(int64_t n, int from, int to, int64_t sinceChange)
{
    const double t = sinceChange < fade ? static_cast<double>(sinceChange) / fade : 1.0;
    const auto previous = static_cast<double>(n - from), next = static_cast<double>(n - to);
    return previous + (next - previous) * t;
}

TEST(EngineSketchChain, AlternatingHeightsInTimeModeLagEveryOtherSixteenthByOneBeat)
{
    EngineParams p = timeSketch(1.0f);
    for (int h = 0; h < 16; ++h)
        p.sketchHeights[h] = static_cast<float>(h % 2);
    Session s = rampSession(p, 24);
    s.locate(0.0, true);
    s.run(s.input.size());

    // From sixteenth 4 on the 20 ms knob smoothing has settled on 1.
    for (int64_t n = 4 * sixteenth; n < 24 * sixteenth; ++n)
    {
        const int64_t k = n / sixteenth, sinceChange = n % sixteenth;
        const bool lagging = k % 2 == 1;
        const double expected = crossfaded(n, lagging ? 0 : beat, lagging ? beat : 0, sinceChange);
        const auto at = static_cast<size_t>(n);
        if (sinceChange < fade)
        {
            ASSERT_NEAR(s.output.left[at], expected, 0.02) << n;
            ASSERT_NEAR(s.output.right[at], -expected, 0.02) << n;
        }
        else
        {
            ASSERT_EQ(s.output.left[at], static_cast<float>(expected)) << n;
            ASSERT_EQ(s.output.right[at], -static_cast<float>(expected)) << n;
        }
    }
}

TEST(EngineSketchChain, DelayFadesOutAtTheNextSixteenthWhenTheAmountGoesOrTheModeLeavesTime)
{
    struct Row
    {
        const char* name;
        float amount;
        SketchMode mode;
    };
    const Row rows[] = {
        {"amount to 0", 0.0f, SketchMode::time},
        {"mode to VOL", 1.0f, SketchMode::volume},
        {"mode to FILTER", 1.0f, SketchMode::filter},
    };
    const int64_t change = 6 * sixteenth + 1000, boundary = 7 * sixteenth;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EngineParams p = timeSketch(1.0f);
        // A sixteenth of delay on every sixteenth; in VOL mode the same height leaves a gain of 0.75,
        // so the crossfade stays audible there.
        for (float& h : p.sketchHeights)
            h = 0.25f;
        Session s = rampSession(p, 11);
        s.locate(0.0, true);
        s.run(static_cast<size_t>(change));
        ASSERT_EQ(s.output.left.back(), static_cast<float>(change - 1 - sixteenth));

        p.sketchAmount = row.amount;
        p.sketchMode = row.mode;
        s.setParams(p);
        s.run(static_cast<size_t>(11 * sixteenth - change));
        // The smoothed amount (20 ms) and, in VOL mode, the gain it sets (2.5 ms) as they glide from
        // the change on.
        float amount = 1.0f, gain = 1.0f;
        for (int64_t n = change; n < 11 * sixteenth; ++n)
        {
            smoothTowards(amount, row.amount, context.knobCoefficient);
            if (row.mode == SketchMode::volume)
                smoothTowards(gain, 1.0f - amount * 0.25f, context.gainCoefficient);
            const int64_t sinceChange = n - boundary;
            const bool fading = sinceChange >= 0 && sinceChange < fade;
            const auto at = static_cast<size_t>(n);
            if (row.mode == SketchMode::filter)
            {
                // The filter now closes on the drawn heights; once it has settled the output follows the
                // ramp within a few samples, not a sixteenth behind: the delay has faded out.
                if (sinceChange >= fade + 320)
                {
                    ASSERT_NEAR(s.output.left[at], static_cast<double>(n), 100.0) << n;
                }
                continue;
            }

            // The TIME stage mixes by the smoothed amount; in VOL mode the gain stage follows it.
            const double delayed = sinceChange < 0 ? static_cast<double>(n - sixteenth)
                                                   : crossfaded(n, sixteenth, 0, sinceChange);
            const double expected =
                (static_cast<double>(n) + (delayed - static_cast<double>(n)) * amount) * gain;
            if (fading || sinceChange < 0)
                ASSERT_NEAR(s.output.left[at], expected, 0.02) << n;
            else
                ASSERT_EQ(s.output.left[at], static_cast<float>(expected)) << n; // the stage no longer reads
        }
        if (row.mode == SketchMode::volume)
        {
            EXPECT_EQ(gain, 0.75f);
        }
        if (row.mode == SketchMode::time)
        {
            EXPECT_EQ(amount, 0.0f);
            EXPECT_EQ(s.engine.getSketchStep(), -1);
        }
    }
}

TEST(EngineSketchChain, PreRollSixteenthMinusOneReadsHeight15)
{
    EngineParams p = timeSketch(1.0f);
    p.sketchHeights[15] = 1.0f; // the only delayed sixteenth: one beat
    Session s = rampSession(p, 12);

    // The host plays from 2.75 beats before the song start (sixteenth -11): ten sixteenths of height
    // 0 pass unchanged while the amount smoothing settles.
    s.locate(-2.75, true);
    const int64_t start = 10 * sixteenth;
    s.run(static_cast<size_t>(start));
    for (size_t n = 0; n < s.output.size(); ++n)
        ASSERT_EQ(s.output.left[n], s.input.left[n]) << n;

    // Beat -0.25 begins sixteenth -1, which reads height 15; beat 0 begins sixteenth 0.
    s.run(64, 64);
    EXPECT_EQ(s.engine.getSketchStep(), 15); // its height delays it by a beat, as the output below shows
    const int64_t songStart = start + sixteenth;
    s.run(static_cast<size_t>(songStart + sixteenth - start - 64), 64);
    EXPECT_EQ(s.engine.getSketchStep(), 0);

    for (int64_t n = start; n < songStart + sixteenth; ++n)
    {
        const bool preRoll = n < songStart;
        const double expected =
            preRoll ? crossfaded(n, 0, beat, n - start) : crossfaded(n, beat, 0, n - songStart);
        const int64_t sinceChange = preRoll ? n - start : n - songStart;
        const auto at = static_cast<size_t>(n);
        if (sinceChange < fade)
            ASSERT_NEAR(s.output.left[at], expected, 0.02) << n;
        else
            ASSERT_EQ(s.output.left[at], static_cast<float>(expected)) << n;
    }
}

TEST(EngineSketchChain, StepOutputIsMinusOneUntilAnAmountIsUpThenFollowsTheSixteenths)
{
    struct Row
    {
        const char* name;
        int knob; // as testing_support::knobOf numbers them
    };
    using testing_support::effectKnob;
    using testing_support::sketchKnob;
    const Row rows[] = {
        {"HALF", effectKnob(Effect::half)},       {"REPEAT", effectKnob(Effect::repeat)},
        {"REVERSE", effectKnob(Effect::reverse)}, {"STOP", effectKnob(Effect::stop)},
        {"SCRATCH", effectKnob(Effect::scratch)}, {"GATE", effectKnob(Effect::gate)},
        {"PUMP", effectKnob(Effect::pump)},       {"FILTER", effectKnob(Effect::filter)},
        {"DRIVE", effectKnob(Effect::drive)},     {"LIQUID", effectKnob(Effect::liquid)},
        {"PAN", effectKnob(Effect::pan)},         {"SKETCH", sketchKnob},
    };
    constexpr size_t block = 512; // four blocks to a sixteenth
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EngineParams p;
        p.rateIndex = 2;
        for (int h = 0; h < 16; ++h)
            p.sketchHeights[h] = static_cast<float>(h) / 15.0f; // heights alone wake nothing
        Session s(rate, p, testing_support::noiseSignal(24 * sixteenth, 0.5f));
        s.host.bpm = bpm;

        // Everything at 0: no highlighted step, also within sixteenth 3 where the amount goes up.
        for (int b = 0; b < 14; ++b)
        {
            s.run(block, block);
            ASSERT_EQ(s.engine.getSketchStep(), -1) << b;
        }
        testing_support::knobOf(p, row.knob) = 0.5f;
        s.setParams(p);
        for (int b = 0; b < 2; ++b)
        {
            s.run(block, block);
            ASSERT_EQ(s.engine.getSketchStep(), -1) << b;
        }

        // From the next sixteenth on it follows 0..15, wrapping into the next bar.
        for (int k = 4; k < 20; ++k)
            for (int b = 0; b < 4; ++b)
            {
                s.run(block, block);
                ASSERT_EQ(s.engine.getSketchStep(), k % 16) << k;
            }

        // Back at 0 in the middle of the next sixteenth: cleared at the end of the very block.
        s.run(block, block);
        ASSERT_EQ(s.engine.getSketchStep(), 4);
        testing_support::knobOf(p, row.knob) = 0.0f;
        s.setParams(p);
        s.run(block, block);
        EXPECT_EQ(s.engine.getSketchStep(), -1);
    }
}

} // namespace
} // namespace jittle
