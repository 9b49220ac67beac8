/*
 * Tests StepClock, which turns host tempo, transport and song position into per-sample ticks. When
 * the host is stopped, it uses a free-running count instead. Each tick carries beat and step
 * positions, phases, indices and new-step/new-sixteenth flags. ClockRun drives it in the engine's
 * order: one beginBlock per block with that block's starting ppq, then one tick per sample offset,
 * logging where boundaries fire. everyNthSample builds the evenly spaced lists those logs are
 * compared with. The cases cover unit lengths and their clamps, indices from position including
 * pre-roll, re-arming on transport changes and loop jumps, phases, and the run shortcut matching
 * per-sample ticks exactly.
 */
#include "engine/RateChoices.h"
#include "engine/StepClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace jittle
{
namespace
{

// A boundary is the run's sample count where a flag fired, paired with the index reported there;
// operator== lets EXPECT_EQ compare whole vectors.
struct Boundary
{
    int sample;
    int64_t index;
    bool operator==(const Boundary& o) const { return sample == o.sample && index == o.index; }
};

// Drives a StepClock the way the engine does: one beginBlock per call, one tick per sample.
struct ClockRun
{
    StepClock clock;
    double sampleRate = 48000.0;
    // Index 2 reads as "1/16" in the length table, so a step is 6000 samples at 48 kHz and 120
    // BPM.
    int32_t rateIndex = 2;
    float freeStepMs = 125.0f;
    std::vector<Boundary> steps, sixteenths;
    int sample = 0;

    void run(int count, double bpm, double ppq, bool playing, int blockSize = 512)
    {
        for (int done = 0; done < count;)
        {
            const int n = std::min(blockSize, count - done);
            // The run's starting ppq advances by bpm / (rate * 60) quarter notes per sample
            // already done, so splitting into blocks keeps position continuous: 512 samples at 120
            // BPM and 48 kHz add 512 / 24000 = 0.02133.
            const double blockPpq = ppq + done * bpm / (sampleRate * 60.0);
            clock.beginBlock(bpm, rateIndex, freeStepMs, sampleRate, playing, blockPpq);
            for (int i = 0; i < n; ++i, ++sample)
            {
                // tick takes the offset within the current block, not the running sample count.
                const ClockTick t = clock.tick(i);
                if (t.newStep)
                    steps.push_back({sample, t.stepIndex});
                if (t.newSixteenth)
                    sixteenths.push_back({sample, t.sixteenthIndex});
            }
            done += n;
        }
    }
};

// For example (6000, 3) gives {0, 0}, {6000, 1}, {12000, 2}.
std::vector<Boundary> everyNthSample(int spacing, int count, int64_t firstIndex = 0)
{
    std::vector<Boundary> expected;
    for (int k = 0; k < count; ++k)
        expected.push_back({k * spacing, firstIndex + k});
    return expected;
}

TEST(StepClock, StepAndSixteenthLengthsFollowRateTempoAndClamps)
{
    struct Row
    {
        double sampleRate, bpm;
        int32_t rateIndex;
        float freeMs;
        double stepLength, sixteenthLength;
    };
    // A quarter is rate * 60 / bpm samples: 24000 at 48 kHz and 120 BPM, so "1/16" is 6000 and
    // "1/1" 96000. At the 300 BPM clamp a sixteenth is 48000 * 60 / 300 / 4 = 2400. FREE steps
    // last freeMs * rate / 1000 samples. The sixteenth length never follows the rate index.
    const Row rows[] = {
        {48000, 120, 2, 125, 6000, 6000},            // "1/16"
        {48000, 120, 5, 125, 96000, 6000},           // "1/1"
        {48000, 120, 0, 125, 24000, 6000},           // "1/4"
        {48000, 400, 2, 125, 2400, 2400},            // clamped to 300 BPM
        {48000, std::nan(""), 2, 125, 24000, 24000}, // NaN tempo reads as 30 BPM
        {48000, 0, 2, 125, 24000, 24000},
        {48000, 120, 6, 125, 6000, 6000},   // FREE 125 ms
        {48000, 120, 6, 3, 480, 6000},      // FREE below 10 ms reads as 10 ms
        {48000, 120, 9, 125, 6000, 6000},   // out-of-range index clamps to FREE
        {48000, 120, -3, 125, 24000, 6000}, // and to "1/4"
        {44100, 120, 2, 125, 5512.5, 5512.5},
        {44100, 120, 3, 125, 2756.25, 5512.5}, // "1/32"
        {44100, 30, 5, 125, 352800, 22050},
        {96000, 120, 1, 125, 24000, 12000}, // "1/8"
        {96000, 300, 4, 125, 38400, 4800},  // "1/2"
    };
    for (const Row& row : rows)
    {
        StepClock clock;
        // Stopped at ppq 0, so only the lengths derived from the parameters are under test.
        clock.beginBlock(row.bpm, row.rateIndex, row.freeMs, row.sampleRate, false, 0.0);
        SCOPED_TRACE(::testing::Message()
                     << row.sampleRate << " Hz, " << row.bpm << " BPM, rate " << row.rateIndex);
        EXPECT_DOUBLE_EQ(clock.getStepLength(), row.stepLength);
        EXPECT_DOUBLE_EQ(clock.getSixteenthLength(), row.sixteenthLength);
    }
}

TEST(StepClock, FreeClockStartsAtZeroAfterResetAndFiresOnTheFirstSample)
{
    ClockRun run; // host stopped, "1/16" at 48 kHz and 120 BPM: both units are 6000 samples
    // 240001 samples hold boundaries at 0, 6000, ..., 240000, which is 41 of them; the stopped
    // host's ppq 77.3 plays no part.
    run.run(6000 * 40 + 1, 120.0, 77.3, false);
    EXPECT_EQ(run.steps, everyNthSample(6000, 41));
    EXPECT_EQ(run.sixteenths, everyNthSample(6000, 41));

    // The sample counter is zeroed too, so a restarted clock is expected to fire index 0 at sample
    // 0 again.
    run.clock.reset();
    run.steps.clear();
    run.sample = 0;
    run.run(10, 120.0, 0.0, false);
    ASSERT_EQ(run.steps.size(), 1u);
    EXPECT_EQ(run.steps[0], (Boundary{0, 0}));
}

TEST(StepClock, FreeRateStepsEvery125msWhateverTheHostDoes)
{
    for (const bool playing : {false, true})
    {
        ClockRun run;
        run.rateIndex = 6;
        // 333-sample blocks do not divide 6000, so boundaries land mid-block. Tempo, ppq and
        // transport differ between passes, yet FREE still steps every 6000 samples.
        run.run(6000 * 30 + 1, playing ? 97.0 : 120.0, 13.37, playing, 333);
        EXPECT_EQ(run.steps, everyNthSample(6000, 31)) << "playing " << playing;
    }
}

TEST(StepClock, FreeRateKeepsItsPhaseWhenTheStepLengthChanges)
{
    ClockRun run;
    run.rateIndex = 6;
    run.run(3000, 120.0, 0.0, false); // half of a 125 ms step
    // Phase is 0.5 after 3000 of 6000 samples; a 250 ms step is 12000 samples, so the remaining
    // half takes 6000 more and step 1 lands at 9000.
    run.freeStepMs = 250.0f;          // half of the remaining distance is now 6000 samples
    run.run(9001, 120.0, 0.0, false);
    ASSERT_EQ(run.steps.size(), 2u);
    EXPECT_EQ(run.steps[1], (Boundary{9000, 1}));
}

TEST(StepClock, HostPositionGivesIndicesIncludingPreRoll)
{
    struct Row
    {
        double ppq;
        int32_t rateIndex;
        int64_t step, sixteenth;
    };
    // Indices are the floor of ppq in the rate's unit. For 10.3 quarters: eighths give 20.6 → 20
    // and sixteenths 41.2 → 41. For -1.3: sixteenths give -5.2 → -6 and quarters -1.3 → -2. For
    // -0.1 in 32nds: -0.4 → -1.
    const Row rows[] = {
        {10.3, 1, 20, 41}, {-1.3, 2, -6, -6}, {-1.3, 0, -2, -6}, {-0.1, 3, -1, -1}, {-7.75, 2, -31, -31},
    };
    for (const Row& row : rows)
    {
        ClockRun run;
        run.rateIndex = row.rateIndex;
        // One sample suffices: the first tick of a playing block must report a new step, which the
        // assert relies on.
        run.run(1, 120.0, row.ppq, true);
        ASSERT_EQ(run.steps.size(), 1u);
        EXPECT_EQ(run.steps[0].index, row.step) << row.ppq;
        EXPECT_EQ(run.sixteenths[0].index, row.sixteenth) << row.ppq;
    }
}

TEST(StepClock, TransportChangesReArmDetectionEvenOnTheSameIndex)
{
    ClockRun run;
    run.run(100, 120.0, 0.0, false);  // free clock: step 0 at sample 0
    // 0.001 quarters is 0.004 sixteenths, index 0 as on the free clock, yet the switch to host
    // time fires it again.
    run.run(100, 120.0, 0.001, true); // host from ppq 0.001: still step 0, fires again
    run.run(100, 120.0, 0.0, false);  // back to the free clock, still in its step 0
    EXPECT_EQ(run.steps, (std::vector<Boundary>{{0, 0}, {100, 0}, {200, 0}}));
    EXPECT_EQ(run.sixteenths, (std::vector<Boundary>{{0, 0}, {100, 0}, {200, 0}}));
}

TEST(StepClock, StartingPlaybackIsReportedOnlyOnTheStoppedToPlayingEdge)
{
    StepClock clock;
    EXPECT_FALSE(clock.beginBlock(120.0, 2, 125.0f, 48000.0, false, 0.0));
    // Only this stopped-to-playing call returns true; staying in play or stopping returns false.
    EXPECT_TRUE(clock.beginBlock(120.0, 2, 125.0f, 48000.0, true, 0.0));
    EXPECT_FALSE(clock.beginBlock(120.0, 2, 125.0f, 48000.0, true, 0.0));
    EXPECT_FALSE(clock.beginBlock(120.0, 2, 125.0f, 48000.0, false, 0.0));
}

TEST(StepClock, LoopJumpBackFiresOnTheStepItLandsOn)
{
    ClockRun run;
    // ppq 2.0 is sixteenth 8. Each 6000-sample block advances a quarter of a beat, one sixteenth,
    // so the second block starts on 9. The third block returns to ppq 2.0, and index 8 fires
    // although it is lower.
    run.run(12000, 120.0, 2.0, true, 6000); // steps 8 and 9
    run.run(10, 120.0, 2.0, true);          // the host loops back to step 8
    EXPECT_EQ(run.steps, (std::vector<Boundary>{{0, 8}, {6000, 9}, {12000, 8}}));
    EXPECT_EQ(run.sixteenths.back(), (Boundary{12000, 8}));
}

TEST(StepClock, FreeBeatPositionPausesWhileTheHostPlays)
{
    ClockRun run;
    run.run(3000, 120.0, 0.0, false);
    run.run(50000, 120.0, 40.0, true);
    // Before the host played, 3000 samples at 24000 per quarter left the free beat at 0.125. It
    // resumes there, so the 0.25 boundary comes 3000 samples later, at 53000 + 3000.
    run.run(3001, 120.0, 0.0, false); // resumes at beat 0.125 and reaches the next sixteenth after 3000
    EXPECT_EQ(run.sixteenths.back(), (Boundary{53000 + 3000, 1}));
}

TEST(StepClock, PhasesRunFromZeroToOneWithinTheirUnits)
{
    // 234.375 BPM at 32 kHz is exactly 2^-13 quarter notes per sample.
    StepClock clock;
    // With exact binary fractions, EXPECT_EQ can compare floats. 0.75 quarters in eighths is 1.5,
    // so step 1 has phase 0.5.
    clock.beginBlock(234.375, 1, 125.0f, 32000.0, true, 0.75); // "1/8": step 1 at half way
    const ClockTick t = clock.tick(0);
    EXPECT_EQ(t.beatPhase, 0.75f);
    EXPECT_EQ(t.stepPhase, 0.5f);
    EXPECT_EQ(t.stepPosition, 1.5);
    // 2048 samples add exactly 0.25 quarters, reaching 1.0: two eighths, with both phases wrapping
    // to 0.
    const ClockTick later = clock.tick(2048); // a quarter of a beat later
    EXPECT_EQ(later.beatPosition, 1.0);
    EXPECT_EQ(later.stepIndex, 2);
    EXPECT_EQ(later.beatPhase, 0.0f);
    EXPECT_EQ(later.stepPhase, 0.0f);
}

// The shortcut the engine takes over a run of samples that lies in one step, quarter note and
// sixteenth must give every tick exactly as one tick() per sample does: boundaries that fall inside a
// run, a tempo change, a loop back, the free clock while stopped and the FREE rate.
TEST(StepClock, RunsSteadyInOneSixteenthTickAsSampleBySample)
{
    struct Block
    {
        double bpm, ppq;
        bool playing;
        int32_t rateIndex;
        int length;
    };
    struct Case
    {
        const char* name;
        std::vector<Block> blocks;
    };
    // 6000 * 120 / 2.88e6 is 0.25 quarters, because 2.88e6 = 48000 * 60. The second block
    // continues exactly where 6000 samples of the first ended.
    const Case cases[] = {
        {"boundaries inside runs",
         {{120.0, 0.0, true, 2, 6000}, {120.0, 6000 * 120.0 / 2.88e6, true, 2, 6100}}},
        {"pre-roll across zero", {{97.0, -0.01, true, 3, 4096}}},
        {"tempo change and loop back",
         {{133.0, 3.9, true, 2, 5000}, {71.0, 7.3, true, 1, 5000}, {71.0, 3.99, true, 0, 3000}}},
        {"free clock while stopped", {{150.0, 0.0, false, 2, 9000}, {90.0, 0.0, false, 4, 7000}}},
        {"FREE rate", {{120.0, 1.0, true, freeRateIndex, 12000}, {120.0, 0.0, false, freeRateIndex, 12000}}},
    };
    constexpr double rate = 48000.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StepClock bySample, byRun;
        int steadyRuns = 0, splitRuns = 0;
        for (const Block& b : c.blocks)
        {
            // Both clocks receive identical blocks, so any difference in their ticks comes from
            // the shortcut alone.
            bySample.beginBlock(b.bpm, b.rateIndex, 40.0f, rate, b.playing, b.ppq,
                                StepClock::noSamplePosition, b.length);
            byRun.beginBlock(b.bpm, b.rateIndex, 40.0f, rate, b.playing, b.ppq, StepClock::noSamplePosition,
                             b.length);
            // 6000 is not a multiple of 32, so some 32-sample runs straddle a boundary and must
            // report not steady.
            for (int start = 0; start < b.length; start += 32)
            {
                const int count = std::min(32, b.length - start);
                const bool held = byRun.indicesSteadyOver(start, count);
                ++(held ? steadyRuns : splitRuns);
                for (int i = start; i < start + count; ++i)
                {
                    const ClockTick expected = bySample.tick(i);
                    // In a steady run, only the first sample goes through tick(); the rest use
                    // tickWithin. In a split run, every sample uses tick().
                    const ClockTick got = held && i > start ? byRun.tickWithin(i) : byRun.tick(i);
                    ASSERT_EQ(got.beatPosition, expected.beatPosition) << i;
                    ASSERT_EQ(got.stepPosition, expected.stepPosition) << i;
                    ASSERT_EQ(got.beatPhase, expected.beatPhase) << i;
                    ASSERT_EQ(got.stepPhase, expected.stepPhase) << i;
                    ASSERT_EQ(got.stepIndex, expected.stepIndex) << i;
                    ASSERT_EQ(got.sixteenthIndex, expected.sixteenthIndex) << i;
                    ASSERT_EQ(got.newStep, expected.newStep) << i;
                    ASSERT_EQ(got.newSixteenth, expected.newSixteenth) << i;
                }
            }
        }
        // Both counts must be positive so that each case exercises both the shortcut and the
        // fallback.
        EXPECT_GT(steadyRuns, 0);
        EXPECT_GT(splitRuns, 0);
    }
}

} // namespace
} // namespace jittle
