/*
 * Drives a FilterStage one sample at a time with a set step phase, FILTER amount and sketch
 * inputs, as the engine does. The tests check the cutoff, resonance and level the stage reports,
 * and the gains measured on sines. FilterInputs fills a ClockTick and a SampleInputs for each
 * sample. FilterRig owns the stage, the StageContext for its rate and a running sample index that
 * keeps the test sine continuous across calls. Further tests cover the on/off mix fade, exact
 * pass-through when idle, cleared state before a fade-in, and the eight-sample cadence of
 * coefficient updates.
 */
#include "engine/FilterStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace jittle
{
namespace
{

constexpr double pi = 3.14159265358979323846;

struct FilterInputs
{
    float amount = 0.0f;
    float stepPhase = 0.0f;
    SketchMode mode = SketchMode::time;
    float sketchAmount = 0.0f;
    float sketchHeight = 0.0f;

    // Only the tick's stepPhase is set. The SampleInputs are built from that tick and then given
    // the sketch settings.
    SampleInputs sampleInputs(ClockTick& tick) const
    {
        tick.stepPhase = stepPhase;
        SampleInputs inputs{tick};
        inputs.sketchMode = mode;
        inputs.sketchAmount = sketchAmount;
        inputs.sketchHeight = sketchHeight;
        return inputs;
    }
};

// A FilterStage driven as the engine drives it at one sample rate, fed with a sine or silence.
struct FilterRig
{
    // fadeLength is copied from the context so the tests can check it. The stage is reset before
    // the first sample.
    explicit FilterRig(double rate = 48000.0)
        : context(StageContext::forRate(rate)), sampleRate(rate), fadeLength(context.fadeLength)
    {
        stage.reset();
    }

    float input(double hz, double amplitude) const
    {
        // The phase comes from the rig's running count n, not from a local index, so successive
        // run and step calls continue one sine without a jump.
        return static_cast<float>(amplitude * std::sin(2.0 * pi * hz * static_cast<double>(n) / sampleRate));
    }

    // Processes one sample; returns the left output (right carries the negated input and is checked).
    float step(float x, const FilterInputs& in)
    {
        // The right channel carries the negated input and must come back as the negated left
        // output, which shows both channels get the same filtering. The rig's level field is
        // passed on every sample and read by the tests afterward.
        float left = x, right = -x;
        ClockTick tick;
        stage.process(left, right, in.amount, in.sampleInputs(tick), context, level);
        EXPECT_EQ(right, -left);
        ++n;
        return left;
    }

    void run(const FilterInputs& in, int samples, double hz = 1000.0, double amplitude = 0.5)
    {
        for (int i = 0; i < samples; ++i)
            step(input(hz, amplitude), in);
    }

    // Output over input RMS for a steady sine, after the filter has settled on fixed inputs.
    double measuredGain(const FilterInputs& in, double hz)
    {
        // 0.4 s of settling is followed by 0.2 s of measurement. That is 200 whole cycles at 1 kHz
        // and 38 at 190 Hz.
        run(in, static_cast<int>(0.4 * sampleRate), hz);
        double inEnergy = 0.0, outEnergy = 0.0;
        for (int i = 0; i < static_cast<int>(0.2 * sampleRate); ++i)
        {
            const float x = input(hz, 0.5);
            const float y = step(x, in);
            inEnergy += static_cast<double>(x) * x;
            outEnergy += static_cast<double>(y) * y;
        }
        return std::sqrt(outEnergy / inEnergy);
    }

    // Inverts g = tan(pi * fc / fs). For example, g = 1 at 48 kHz gives atan = pi/4 and a cutoff
    // of 12000 Hz.
    double cutoffHz() const { return std::atan(static_cast<double>(stage.getG())) * sampleRate / pi; }
    // Q is the reciprocal of the damping k, so k = 1.25 gives Q 0.8.
    double q() const { return 1.0 / stage.getK(); }

    StageContext context;
    double sampleRate;
    int fadeLength;
    FilterStage stage;
    float level = 0.0f;
    long n = 0;
};

// The largest float below 1, the last phase a step reaches, where the sweep is fully closed.
const float endOfStep = std::nextafter(1.0f, 0.0f);

TEST(FilterStage, CutoffAndResonanceFollowTheStepAndSketch)
{
    struct Row
    {
        const char* name;
        double rate;
        FilterInputs inputs;
        double cutoffHz, q, level;
    };
    // With x = amount * phase^0.7, the rows expect a cutoff of 190 * 95^(1 - x), Q of 0.8 + 1.9x
    // and a level of 0.6x. At half FILTER and the end of the step, x = 0.5, which gives 190 *
    // sqrt(95), about 1852 Hz, and Q 1.75. At 32 kHz the open cutoff is capped at 0.45 * 32000 =
    // 14400 Hz, below 18050. In FILTER mode a sketch height adds to x: 0.62 + 0.8 passes 1, so
    // that row expects the closed values.
    const Row rows[] = {
        {"step start, open", 48000.0, {1.0f, 0.0f}, 18050.0, 0.8, 0.0},
        {"step start, 0.45 x rate caps the top", 32000.0, {1.0f, 0.0f}, 14400.0, 0.8, 0.0},
        {"step start at 96 kHz", 96000.0, {1.0f, 0.0f}, 18050.0, 0.8, 0.0},
        {"step end, full FILTER", 48000.0, {1.0f, endOfStep}, 190.0, 2.7, 0.6},
        {"step end, half FILTER", 48000.0, {0.5f, endOfStep}, 190.0 * std::sqrt(95.0), 1.75, 0.3},
        {"half way, full FILTER",
         48000.0,
         {1.0f, 0.5f},
         190.0 * std::pow(95.0, 1.0 - std::pow(0.5, 0.7)),
         0.8 + 1.9 * std::pow(0.5, 0.7),
         0.6 * std::pow(0.5, 0.7)},
        {"sketch height 1 at full amount closes",
         48000.0,
         {0.0f, 0.3f, SketchMode::filter, 1.0f, 1.0f},
         190.0,
         2.7,
         0.6},
        {"sketch height 0.5 at full amount",
         48000.0,
         {0.0f, 0.0f, SketchMode::filter, 1.0f, 0.5f},
         190.0 * std::sqrt(95.0),
         1.75,
         0.3},
        {"sketch adds to the sweep, capped at closed",
         48000.0,
         {1.0f, 0.5f, SketchMode::filter, 1.0f, 0.8f},
         190.0,
         2.7,
         0.6},
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        FilterRig rig(row.rate);
        rig.run(row.inputs, static_cast<int>(0.2 * row.rate)); // 50 time constants of the 4 ms smoothing
        // The level is zeroed, then eight more samples run, one full coefficient-update period, so
        // the value read comes only from those samples.
        rig.level = 0.0f;
        rig.run(row.inputs, 8);

        // The cutoff tolerance is relative, 0.1 %; the Q and level tolerances are absolute.
        EXPECT_NEAR(rig.cutoffHz(), row.cutoffHz, row.cutoffHz * 1e-3);
        EXPECT_NEAR(rig.q(), row.q, 1e-3);
        EXPECT_NEAR(rig.level, row.level, 1e-4);
    }
}

TEST(FilterStage, MeasuredOnSinesTheSweepRunsFromOpenToResonantClosed)
{
    struct Row
    {
        const char* name;
        FilterInputs inputs;
        double hz, gain, tolerance;
    };
    const FilterInputs open{1.0f, 0.0f};
    const FilterInputs closed{1.0f, endOfStep};
    // At its cutoff a second-order lowpass has a gain equal to Q, so the 18050 Hz and 190 Hz rows
    // read Q back. A decade above the cutoff, 12 dB per octave adds up to 40 dB, which is a gain
    // of 0.01.
    const Row rows[] = {
        {"open passes 1 kHz", open, 1000.0, 1.0, 0.01},
        {"open: Q 0.8 at 18050 Hz", open, 18050.0, 0.8, 0.02},
        {"closed: Q 2.7 at 190 Hz", closed, 190.0, 2.7, 0.03},
        {"closed: a decade above is 40 dB down", closed, 1900.0, 0.01, 0.001},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        FilterRig rig;
        EXPECT_NEAR(rig.measuredGain(row.inputs, row.hz), row.gain, row.tolerance);
    }
}

TEST(FilterStage, SketchEngagesTheFilterOnlyForARaisedHeightInFilterMode)
{
    struct Row
    {
        const char* name;
        FilterInputs inputs;
        bool wanted;
    };
    // The filter should switch in only for the knob alone, or in FILTER mode with both a sketch
    // amount and a raised height. Every other row must leave each sample exactly as it came in.
    const Row rows[] = {
        {"FILTER mode, height 0", {0.0f, 0.5f, SketchMode::filter, 1.0f, 0.0f}, false},
        {"FILTER mode, height 1", {0.0f, 0.5f, SketchMode::filter, 1.0f, 1.0f}, true},
        {"FILTER mode, no sketch amount", {0.0f, 0.5f, SketchMode::filter, 0.0f, 1.0f}, false},
        {"VOL mode, height 1", {0.0f, 0.5f, SketchMode::volume, 1.0f, 1.0f}, false},
        {"TIME mode, height 1", {0.0f, 0.5f, SketchMode::time, 1.0f, 1.0f}, false},
        {"knob alone", {0.3f, 0.5f, SketchMode::time, 0.0f, 0.0f}, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        FilterRig rig;
        for (int i = 0; i < 2000; ++i)
        {
            const float x = rig.input(1000.0, 0.5);
            const float y = rig.step(x, row.inputs);
            if (!row.wanted)
            {
                ASSERT_EQ(y, x) << i;
            }
        }
        // After 2000 samples any 144-sample fade has finished, so the mix sits at exactly 0 or 1.
        EXPECT_EQ(rig.stage.getMix(), row.wanted ? 1.0f : 0.0f);
        EXPECT_EQ(rig.stage.isIdle(), !row.wanted);
    }
}

TEST(FilterStage, FadesOutOverThreeMillisecondsThenPassesBitIdentical)
{
    FilterRig rig;
    const FilterInputs on{1.0f, 0.7f};
    // 4800 samples, 0.1 s, bring the mix fully in before the switch-off.
    rig.run(on, 4800);
    ASSERT_EQ(rig.stage.getMix(), 1.0f);
    ASSERT_EQ(rig.fadeLength, 144);

    int samplesToSilence = 0;
    // Default FilterInputs set every amount to 0, so the mix falls by 1/144 per sample. The
    // 1000-sample cap ends the loop if the mix never reaches 0.
    while (rig.stage.getMix() > 0.0f && samplesToSilence < 1000)
    {
        rig.step(rig.input(1000.0, 0.5), FilterInputs{});
        ++samplesToSilence;
        const float expected = std::max(0.0f, 1.0f - samplesToSilence / 144.0f);
        ASSERT_NEAR(rig.stage.getMix(), expected, 1e-5f) << samplesToSilence;
    }
    // Either 144 or 145 samples is accepted for the fall to 0.
    EXPECT_GE(samplesToSilence, 144);
    EXPECT_LE(samplesToSilence, 145);
    EXPECT_TRUE(rig.stage.isIdle());

    // Once idle, each output sample must equal its input bit for bit.
    for (int i = 0; i < 1000; ++i)
    {
        const float x = rig.input(1000.0, 0.5);
        ASSERT_EQ(rig.step(x, FilterInputs{}), x) << i;
    }
}

TEST(FilterStage, FadesInFromAClearedFilter)
{
    // A resonant filter rung hard, switched off while the loud input goes on, then on again on silence:
    // any state left over would ring out.
    FilterRig rig;
    const FilterInputs resonant{1.0f, 0.95f};
    // A full-scale 300 Hz input at phase 0.95, near the closed end, rings the filter hard. The 200
    // samples off that follow exceed the 144-sample fade, so the stage goes idle while the loud
    // input continues.
    rig.run(resonant, 4800, 300.0, 1.0);
    rig.run(FilterInputs{}, 200, 300.0, 1.0);
    ASSERT_TRUE(rig.stage.isIdle());

    // On the first sample back, the mix is one fade step in. With silent input, any filter state
    // left over would make the output nonzero.
    rig.step(0.0f, resonant);
    EXPECT_NEAR(rig.stage.getMix(), 1.0f / 144.0f, 1e-7f);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(rig.step(0.0f, resonant), 0.0f) << i;
}

TEST(FilterStage, RecomputesCoefficientsOnTheFirstActiveSampleThenEveryEighth)
{
    FilterRig rig;
    // Returns the indices, counted within this call, of the samples on which g changed. k must
    // change on exactly the same samples.
    auto coefficientChanges = [&rig](int samples, float phaseStart)
    {
        std::vector<int> changes;
        float lastG = rig.stage.getG(), lastK = rig.stage.getK();
        for (int i = 0; i < samples; ++i)
        {
            // A moving phase moves the cutoff position on every sample.
            rig.step(rig.input(1000.0, 0.5), FilterInputs{1.0f, phaseStart + i * 0.004f});
            const bool gChanged = rig.stage.getG() != lastG;
            EXPECT_EQ(gChanged, rig.stage.getK() != lastK) << i;
            if (gChanged)
                changes.push_back(i);
            lastG = rig.stage.getG();
            lastK = rig.stage.getK();
        }
        return changes;
    };

    // Counting from index 0, the last update in 61 samples falls at 56.
    const std::vector<int> everyEighth{0, 8, 16, 24, 32, 40, 48, 56};
    EXPECT_EQ(coefficientChanges(61, 0.1f), everyEighth);

    // Off (mid-cadence) until the mix is 0, then on again: the cadence restarts on the first active sample.
    rig.run(FilterInputs{}, 150);
    // The 150 samples off exceed the 144-sample fade, so the stage is idle before the cadence is
    // checked again.
    ASSERT_TRUE(rig.stage.isIdle());
    EXPECT_EQ(coefficientChanges(64, 0.5f), everyEighth);
}

} // namespace
} // namespace jittle
