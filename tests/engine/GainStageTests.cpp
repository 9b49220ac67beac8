/*
 * Feeds a GainStage one sample at a time with fixed GATE, PUMP and sketch inputs. The tests check
 * the gain it settles on, the smoothing it takes to get there, the PUMP duck over each beat, and
 * an exact return to unity. GainInputs fills a ClockTick's beat phase and the SampleInputs gate
 * state and sketch settings. runSine sends a 1 kHz sine to the left channel and its negation to
 * the right, and records the input, the output and the level the stage writes. Stage state carries
 * over between runSine calls on the same stage, which the smoothing tests rely on.
 */
#include "engine/GainStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace jittle
{
namespace
{

constexpr double sampleRate = 48000.0;
const StageContext context = StageContext::forRate(sampleRate);

float sine(int n, double hz)
{
    return static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * hz * n / sampleRate));
}

struct GainInputs
{
    // The test rows' braces fill these fields in this order: gate state, GATE amount, PUMP amount,
    // beat phase, then the sketch settings.
    float gateOpen = 1.0f;
    float gate = 0.0f;
    float pump = 0.0f;
    float beatPhase = 0.5f;
    SketchMode mode = SketchMode::time;
    float sketchAmount = 0.0f;
    float sketchHeight = 0.0f;

    SampleInputs sampleInputs(ClockTick& tick) const
    {
        tick.beatPhase = beatPhase;
        SampleInputs inputs{tick};
        inputs.gateOpen = gateOpen;
        inputs.sketchMode = mode;
        inputs.sketchAmount = sketchAmount;
        inputs.sketchHeight = sketchHeight;
        return inputs;
    }
};

struct SineRun
{
    std::vector<float> in, out;
    // Passed to the stage on every sample and read after the run.
    float level = 0.0f;
};

// Feeds a 1 kHz sine through the stage with fixed inputs, as the engine would once the amounts settled.
SineRun runSine(GainStage& stage, const GainInputs& g, int samples)
{
    SineRun run;
    for (int n = 0; n < samples; ++n)
    {
        // The sine restarts at n = 0 on every call, while the stage's smoothing state carries
        // over.
        float left = sine(n, 1000.0), right = -left;
        run.in.push_back(left);
        ClockTick tick;
        stage.process(left, right, g.gate, g.pump, g.sampleInputs(tick), context, run.level);
        // Both channels get the same gain, so the right channel stays the negated left.
        EXPECT_EQ(right, -left);
        run.out.push_back(left);
    }
    return run;
}

TEST(GainStage, SettlesOnTheGainOfGatePumpAndVolume)
{
    struct Row
    {
        const char* name;
        GainInputs inputs;
        float expectedGain;
        float tolerance;
    };
    // The settled gains these rows pin down: GATE gives 1 - gate on a closed step. PUMP on the
    // beat gives 1 - 0.94 * pump, which is 0.06 at full and 0.53 at half. VOL gives 1 -
    // sketchAmount * height. The terms multiply, so the last row expects 0.5 * 0.834 = 0.417.
    const Row rows[] = {
        {"closed step, full GATE: silent", {0.0f, 1.0f}, 0.0f, 0.0f},
        {"closed step, half GATE: -6 dB", {0.0f, 0.5f}, 0.5f, 0.0f},
        {"open step, full GATE", {1.0f, 1.0f}, 1.0f, 0.0f},
        {"PUMP full on the beat", {1.0f, 0.0f, 1.0f, 0.0f}, 0.06f, 1e-6f},
        {"PUMP full half way", {1.0f, 0.0f, 1.0f, 0.5f}, 0.834f, 5e-4f},
        {"PUMP full three quarters", {1.0f, 0.0f, 1.0f, 0.75f}, 0.970625f, 1e-5f},
        {"PUMP half on the beat", {1.0f, 0.0f, 0.5f, 0.0f}, 0.53f, 1e-6f},
        {"VOL full, height 1: silent", {1.0f, 0.0f, 0.0f, 0.5f, SketchMode::volume, 1.0f, 1.0f}, 0.0f, 0.0f},
        {"VOL full, height 0.5", {1.0f, 0.0f, 0.0f, 0.5f, SketchMode::volume, 1.0f, 0.5f}, 0.5f, 0.0f},
        {"VOL half, height 1", {1.0f, 0.0f, 0.0f, 0.5f, SketchMode::volume, 0.5f, 1.0f}, 0.5f, 0.0f},
        {"TIME mode leaves the gain", {1.0f, 0.0f, 0.0f, 0.5f, SketchMode::time, 1.0f, 1.0f}, 1.0f, 0.0f},
        {"FILTER mode leaves the gain", {1.0f, 0.0f, 0.0f, 0.5f, SketchMode::filter, 1.0f, 1.0f}, 1.0f, 0.0f},
        {"half GATE times half-way PUMP", {0.0f, 0.5f, 1.0f, 0.5f}, 0.5f * 0.834f, 5e-4f},
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        GainStage stage;
        stage.reset();
        const SineRun run = runSine(stage, row.inputs, 4800); // 100 ms: 40 time constants

        EXPECT_NEAR(stage.getDuckGain(), row.expectedGain, row.tolerance);
        // The last 100 samples must equal the input times the reported gain exactly, which shows
        // the gain has stopped moving.
        for (int n = 4700; n < 4800; ++n)
            ASSERT_EQ(run.out[n], run.in[n] * stage.getDuckGain()) << n;
        EXPECT_FLOAT_EQ(run.level, 1.0f - stage.getDuckGain()); // gains only fall from 1 here
        if (row.expectedGain == 0.0f)
        {
            EXPECT_EQ(stage.getDuckGain(), 0.0f); // snapped: true silence, not a tiny residue
        }
    }
}

TEST(GainStage, ClosedGateIsReachedThroughTheSmoothing)
{
    struct Row
    {
        float gate, target;
    };
    // Each row starts at a gain of 1 and heads for its target: 0 for a full GATE, 0.5 for half.
    for (const Row row : {Row{1.0f, 0.0f}, Row{0.5f, 0.5f}})
    {
        SCOPED_TRACE(row.gate);
        GainStage stage;
        stage.reset();
        runSine(stage, {0.0f, row.gate}, 120); // one time constant: 2.5 ms at 48 kHz
        // After one 120-sample time constant, e^-1 of the distance remains: 0.368 above the target
        // for the full gate.
        EXPECT_NEAR(stage.getDuckGain(), row.target + (1.0f - row.target) * std::exp(-1.0f), 2e-3f);
        // Continues from the state the previous call left.
        runSine(stage, {0.0f, row.gate}, 480); // four more: five in all
        EXPECT_NEAR(stage.getDuckGain(), row.target + (1.0f - row.target) * std::exp(-5.0f), 2e-3f);
    }

    GainStage halfGate;
    halfGate.reset();
    const SineRun run = runSine(halfGate, {0.0f, 0.5f}, 4800);
    double inEnergy = 0.0, outEnergy = 0.0;
    for (int n = 2400; n < 4800; ++n)
    {
        inEnergy += run.in[n] * run.in[n];
        outEnergy += run.out[n] * run.out[n];
    }
    // -6.02 dB is 20 log10(0.5). Only the second half of the run is measured, after the smoothing
    // has settled.
    EXPECT_NEAR(10.0 * std::log10(outEnergy / inEnergy), -6.02, 0.01);
}

TEST(GainStage, PumpDucksOnEveryQuarterNoteAndRecovers)
{
    // 120 BPM at 48 kHz: 24000 samples per beat; a DC input shows the gain itself.
    constexpr int beat = 24000;
    GainStage stage;
    stage.reset();
    std::vector<float> gain;
    float level = 0.0f;
    for (int n = 0; n < 3 * beat; ++n)
    {
        float left = 1.0f, right = 1.0f;
        ClockTick tick;
        // beatPhase wraps to 0 every 24000 samples, at the start of each quarter note.
        tick.beatPhase = static_cast<float>(n % beat) / beat;
        stage.process(left, right, 0.0f, 1.0f, SampleInputs{tick}, context, level);
        gain.push_back(left);
    }

    // Beats 1 and 2 are checked, so each follows a full beat of recovery.
    for (int b = 1; b < 3; ++b)
    {
        SCOPED_TRACE(b);
        const int start = b * beat;
        float lowest = 1.0f;
        // The minimum over the first 1200 samples of the beat.
        for (int n = start; n < start + beat / 20; ++n)
            lowest = std::min(lowest, gain[n]);
        EXPECT_LT(lowest, 0.12f); // dives toward 0.06, held back only by the 2.5 ms smoothing
        EXPECT_GT(lowest, 0.06f);
        EXPECT_NEAR(gain[start + beat / 2], 0.834f, 0.01f);
        EXPECT_GT(gain[start + beat - 1], 0.99f);
        EXPECT_GT(gain[start - 1], 0.99f); // recovered before the next quarter note
    }
    // The level ends above 0.88 while the gain on the last sample is above 0.99, so it is not 1
    // less the latest gain.
    EXPECT_GT(level, 0.88f);
}

TEST(GainStage, ReturnsToExactUnityAndBitIdenticalPassThrough)
{
    // Three ways to pull the gain below 1: a fully closed gate, full PUMP on the beat, and a full
    // VOL sketch at height 1.
    for (const GainInputs closing : {GainInputs{0.0f, 1.0f}, GainInputs{1.0f, 0.0f, 1.0f, 0.0f},
                                     GainInputs{1.0f, 0.0f, 0.0f, 0.5f, SketchMode::volume, 1.0f, 1.0f}})
    {
        GainStage stage;
        stage.reset();
        // A freshly reset stage reports idle.
        EXPECT_TRUE(stage.isIdle());
        runSine(stage, closing, 2400);
        EXPECT_FALSE(stage.isIdle());

        // Everything back at rest: the gain must land on exactly 1 so the engine can go idle.
        const SineRun run = runSine(stage, GainInputs{}, 2400);
        // Idle requires the gain to have landed exactly on 1.
        ASSERT_TRUE(stage.isIdle());
        for (int n = 1800; n < 2400; ++n) // within 37.5 ms: 15 time constants
            ASSERT_EQ(run.out[n], run.in[n]) << n;
    }
}

} // namespace
} // namespace jittle
