// The whole chain through EffectEngine::process: the gain stage silencing by the sketch and the seeded
// gate, the level output, and every stage handing back to the idle shortcut once switched off.
#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace jittle
{
namespace
{

using testing_support::Session;

using testing_support::exact_timeline::bpm;
using testing_support::exact_timeline::rate;
using testing_support::exact_timeline::sixteenth;
constexpr int32_t rateSixteenth = 2;

// The 2.5 ms gain smoothing snaps once within 1e-5 of its target: ln(1e5) x 80 samples, plus margin.
constexpr int64_t gainSettled = 930;

Session steadySession(const EngineParams& params, int sixteenths)
{
    auto input = testing_support::noiseSignal(static_cast<size_t>(sixteenths) * sixteenth, 0.8f, 5);
    Session s(rate, params, std::move(input));
    s.host.bpm = bpm;
    return s;
}

// The gain the gain stage has applied to sample `since` of a fall from 1 to 0 (or of a rise when
// `rising`): a one-pole of 2.5 ms.
double smoothedGain(int64_t since, bool rising)
{
    const double coefficient = 1.0 - std::exp(-1.0 / (0.0025 * rate));
    const double fallen = std::pow(1.0 - coefficient, static_cast<double>(since + 1));
    return rising ? 1.0 - fallen : fallen;
}

// Checks one stretch of output against input x gain, where the gain starts falling (or rising) at
// `from` and is exactly 0 (or 1) once settled.
void expectGainRamp(const Session& s, int64_t from, int64_t to, bool rising)
{
    for (int64_t n = from; n < to; ++n)
    {
        const auto at = static_cast<size_t>(n);
        const int64_t since = n - from;
        if (since >= gainSettled)
        {
            ASSERT_EQ(s.output.left[at], rising ? s.input.left[at] : 0.0f) << n;
            ASSERT_EQ(s.output.right[at], rising ? s.input.right[at] : 0.0f) << n;
        }
        else
        {
            const double gain = smoothedGain(since, rising);
            ASSERT_NEAR(s.output.left[at], s.input.left[at] * gain, 1e-4) << n;
            ASSERT_NEAR(s.output.right[at], s.input.right[at] * gain, 1e-4) << n;
        }
    }
}

void expectUnchanged(const Session& s, int64_t from, int64_t to)
{
    for (int64_t n = from; n < to; ++n)
    {
        const auto at = static_cast<size_t>(n);
        ASSERT_EQ(s.output.left[at], s.input.left[at]) << n;
        ASSERT_EQ(s.output.right[at], s.input.right[at]) << n;
    }
}

TEST(EngineChain, VolModeSilencesASixteenthOfHeightOne)
{
    EngineParams p;
    p.sketchMode = SketchMode::volume;
    p.sketchAmount = 1.0f;
    p.sketchHeights[2] = 1.0f;
    Session s = steadySession(p, 20);
    s.run(s.input.size());

    // Second bar, once the amount smoothing has settled: sixteenth 18 falls silent within the 2.5 ms
    // smoothing and sixteenth 19 comes back.
    const int64_t silenced = 18 * sixteenth;
    expectUnchanged(s, 17 * sixteenth, silenced);
    expectGainRamp(s, silenced, silenced + sixteenth, false);
    expectGainRamp(s, silenced + sixteenth, silenced + 2 * sixteenth, true);
}

TEST(EngineChain, FullGateWithSeed42SilencesCyclePositionOneUntilTheNextOpenStep)
{
    // With seed 42 the gate closes at cycle positions 1, 2 and 3 (g = 0.593, 0.651, 0.593, all at or
    // above 0.58) and opens again at 4 (g = 0.488).
    EngineParams p;
    p.rateIndex = rateSixteenth;
    p.seed = 42;
    p.amounts[Effect::gate] = 1.0f;
    Session s = steadySession(p, 22);

    // The host plays from bar 2 (ppq 4), whose bar lets the GATE smoothing settle and ends on an open
    // step; bar 3 (ppq 8, step 32: cycle position 0) is the one checked.
    s.locate(4.0, true);
    s.run(16 * sixteenth);
    const int64_t cycleStart = 16 * sixteenth;
    std::vector<float> levels;
    while (s.done < s.input.size())
    {
        s.run(std::min<size_t>(512, s.input.size() - s.done)); // never past the input
        levels.push_back(s.engine.getLevel());
    }

    expectUnchanged(s, cycleStart, cycleStart + sixteenth);
    expectGainRamp(s, cycleStart + sixteenth, cycleStart + 2 * sixteenth, false);
    for (int64_t n = cycleStart + 2 * sixteenth; n < cycleStart + 4 * sixteenth; ++n)
        ASSERT_EQ(s.output.left[static_cast<size_t>(n)], 0.0f) << n;
    expectGainRamp(s, cycleStart + 4 * sixteenth, cycleStart + 6 * sixteenth, true);

    // Four blocks to a step: the level is 1 throughout the fully closed steps 2 and 3.
    for (size_t b = 8; b < 16; ++b)
        EXPECT_EQ(levels[b], 1.0f) << b;
    EXPECT_EQ(levels[0], 0.0f); // step 0 of the cycle is always open
}

TEST(EngineChain, LevelReachesOneInAClosedGateAndPointSixInAClosedFilter)
{
    struct Row
    {
        const char* name;
        EngineParams params;
        double expected, tolerance;
    };
    Row rows[] = {
        {"GATE full, closed steps", {}, 1.0, 0.0},
        {"sketch FILTER mode, every height 1", {}, 0.6, 0.0},
        {"FILTER full, end of a 1/1 step", {}, 0.6, 0.002},
    };
    rows[0].params.rateIndex = rateSixteenth;
    rows[0].params.amounts[Effect::gate] = 1.0f;
    rows[1].params.sketchMode = SketchMode::filter;
    rows[1].params.sketchAmount = 1.0f;
    std::fill(std::begin(rows[1].params.sketchHeights), std::end(rows[1].params.sketchHeights), 1.0f);
    rows[2].params.rateIndex = 5;
    rows[2].params.amounts[Effect::filter] = 1.0f;

    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Session s = steadySession(row.params, 32);
        float highest = 0.0f;
        while (s.done < s.input.size())
        {
            s.run(std::min<size_t>(512, s.input.size() - s.done)); // never past the input
            const float level = s.engine.getLevel();
            ASSERT_GE(level, 0.0f);
            ASSERT_LE(level, static_cast<float>(row.expected));
            highest = std::max(highest, level);
        }
        if (row.tolerance == 0.0)
            EXPECT_EQ(highest, static_cast<float>(row.expected));
        else
            EXPECT_NEAR(highest, row.expected, row.tolerance);
    }
}

// LIQUID switched on over what follows: its echoes read the wet history the engine kept meanwhile.
void switchOnLiquid(Session& s, size_t count)
{
    EngineParams liquid;
    liquid.amounts[Effect::liquid] = 1.0f;
    s.setParams(liquid);
    s.run(count);
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b, size_t from, size_t to)
{
    return std::memcmp(a.data() + from, b.data() + from, (to - from) * sizeof(float)) == 0;
}

TEST(EngineChain, EveryStageReturnsToBitIdenticalPassThroughOnceSwitchedOff)
{
    using testing_support::knobOf;
    using testing_support::sketchKnob;
    constexpr int everyKnob = -1;
    struct Row
    {
        const char* name;
        int knob;
        SketchMode sketchMode;
    };
    const Row rows[] = {
        {"HALF", testing_support::effectKnob(Effect::half), SketchMode::time},
        {"REPEAT", testing_support::effectKnob(Effect::repeat), SketchMode::time},
        {"REVERSE", testing_support::effectKnob(Effect::reverse), SketchMode::time},
        {"STOP", testing_support::effectKnob(Effect::stop), SketchMode::time},
        {"SCRATCH", testing_support::effectKnob(Effect::scratch), SketchMode::time},
        {"GATE", testing_support::effectKnob(Effect::gate), SketchMode::time},
        {"PUMP", testing_support::effectKnob(Effect::pump), SketchMode::time},
        {"FILTER", testing_support::effectKnob(Effect::filter), SketchMode::time},
        {"DRIVE", testing_support::effectKnob(Effect::drive), SketchMode::time},
        {"LIQUID", testing_support::effectKnob(Effect::liquid), SketchMode::time},
        {"PAN", testing_support::effectKnob(Effect::pan), SketchMode::time},
        {"sketch TIME", sketchKnob, SketchMode::time},
        {"sketch VOL", sketchKnob, SketchMode::volume},
        {"sketch FILTER", sketchKnob, SketchMode::filter},
        {"everything", everyKnob, SketchMode::volume},
    };

    const size_t on = 16 * sixteenth + 700; // switched off in the middle of a step
    const size_t settle = 8 * sixteenth;    // the knob smoothing, a four-step event and the 3 ms ramps
    const size_t checked = 8 * sixteenth;
    const size_t echoed = 1024;
    // Beyond +-1.5, so that a LIQUID write would show in the wet history.
    const auto input = testing_support::noiseSignal(on + settle + checked + echoed, 3.0f, 11);
    int loud = 0;
    for (size_t n = on + settle + checked - 300; n < on + settle + checked; ++n)
        loud += std::fabs(input.left[n]) > LiquidStage::storeLimit;
    ASSERT_GT(loud, 0);

    // The engine that was never switched on: on the idle shortcut throughout.
    Session idle(rate, EngineParams{}, input);
    idle.host.bpm = bpm;
    idle.locate(3.0, true);
    idle.run(on + settle + checked);
    switchOnLiquid(idle, echoed);

    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EngineParams p;
        p.rateIndex = rateSixteenth;
        p.sketchMode = row.sketchMode;
        for (int h = 0; h < 16; ++h)
            p.sketchHeights[h] = static_cast<float>((h * 5) % 8) / 7.0f;
        for (int knob = 0; knob <= sketchKnob; ++knob)
            if (row.knob == everyKnob || knob == row.knob)
                knobOf(p, knob) = 1.0f;
        Session s(rate, p, input);
        s.host.bpm = bpm;
        s.locate(3.0, true);
        s.run(on);
        ASSERT_FALSE(sameBits(s.output.left, s.input.left, 0, on) &&
                     sameBits(s.output.right, s.input.right, 0, on)); // the stage did act

        for (int knob = 0; knob <= sketchKnob; ++knob)
            knobOf(p, knob) = 0.0f; // the drawn heights and the sketch mode stay
        s.setParams(p);
        s.run(settle);
        s.run(checked);
        const size_t end = on + settle + checked;
        EXPECT_TRUE(sameBits(s.output.left, s.input.left, on + settle, end));
        EXPECT_TRUE(sameBits(s.output.right, s.input.right, on + settle, end));
        EXPECT_EQ(s.engine.getLevel(), 0.0f);
        EXPECT_EQ(s.engine.getEventKind(), 0);
        EXPECT_EQ(s.engine.getSketchStep(), -1);

        // Back on the idle shortcut, the wet history holds the raw input, as in the engine that never
        // left it (stages still running would have stored it clamped to +-1.5 through LIQUID), and
        // nothing else is left over: LIQUID switched on again sounds the same in both.
        switchOnLiquid(s, echoed);
        EXPECT_TRUE(sameBits(s.output.left, idle.output.left, end, s.input.size()));
        EXPECT_TRUE(sameBits(s.output.right, idle.output.right, end, s.input.size()));
    }
}

} // namespace
} // namespace jittle
