#include "engine/StepClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace jittle
{
namespace
{

// 48 kHz at 120 BPM: a quarter note is 24000 samples, a "1/16" step 6000, a 1/1920 tick 12.5.
constexpr double rate = 48000.0;
constexpr double bpm = 120.0;
constexpr double beatsPerSample = bpm / (rate * 60.0);
constexpr int sixteenthRate = 2;
const double nan = std::nan("");

double roundedToTicks(double ppq, int ticks)
{
    return std::round(ppq * ticks) / ticks;
}

// A host whose song position at sample n is start + n beats per sample, reported per block either
// exactly or rounded to its tick grid, with its position in samples when it gives one.
struct TickHost
{
    double bpm = 120.0;
    double startPpq = 0.0;
    int ticks = 0; // 0: exact
    bool reportsSamples = true;

    double perSample() const { return bpm / (rate * 60.0); }
    double exactAt(int64_t n) const { return startPpq + static_cast<double>(n) * bpm / (rate * 60.0); }
    double reportedAt(int64_t n) const { return ticks > 0 ? roundedToTicks(exactAt(n), ticks) : exactAt(n); }
    double samplesAt(int64_t n) const { return reportsSamples ? exactAt(n) / perSample() : nan; }
};

// The samples at which new steps start over a run in blocks of blockSize.
std::vector<int64_t> stepStarts(const TickHost& host, int blockSize, int64_t length)
{
    StepClock clock;
    std::vector<int64_t> starts;
    for (int64_t n = 0; n < length; n += blockSize)
    {
        const int count = static_cast<int>(std::min<int64_t>(blockSize, length - n));
        clock.beginBlock(host.bpm, sixteenthRate, 125.0f, rate, true, host.reportedAt(n), host.samplesAt(n),
                         count);
        for (int i = 0; i < count; ++i)
            if (clock.tick(i).newStep)
                starts.push_back(n + i);
    }
    return starts;
}

TEST(HostClock, StepsStayOnTheTrueGridWhateverTheTickRoundingAndBlockLayout)
{
    // 97.3 BPM: a "1/16" step is 7200000 / 973 samples, so no boundary falls on a whole sample and each
    // lies at the first sample past k steps from the song start.
    const double stepSamples = 7200000.0 / 973.0;
    struct Row
    {
        double startSample; // the song position of the first sample, in samples
        bool reportsSamples;
        double gridStart; // where the clock's grid starts: the true start, or its rounding to ticks
    };
    const Row rows[] = {
        {0.0, true, 0.0},           {0.0, false, 0.0},
        {3.0, true, 3.0},           // between ticks (one is 15.4 samples): the sample count places it
        {3.0, false, 0.0},          // rounded to tick 0 with nothing better: 3 samples late throughout
        {-29602.5, true, -29602.5}, // pre-roll, 1.0001 quarter notes before the song start
    };
    for (const Row& row : rows)
    {
        TickHost host{97.3, row.startSample * 97.3 / (rate * 60.0), 1920, row.reportsSamples};
        std::vector<int64_t> expected{0};
        for (int64_t k = static_cast<int64_t>(std::floor(row.gridStart / stepSamples)) + 1;; ++k)
        {
            const auto n =
                static_cast<int64_t>(std::ceil(static_cast<double>(k) * stepSamples - row.gridStart));
            if (n >= 60000)
                break;
            expected.push_back(n);
        }
        for (const int block : {64, 256, 1000, 2048})
            EXPECT_EQ(stepStarts(host, block, 60000), expected) << row.startSample << " block " << block;
    }
}

TEST(HostClock, RoundingMovedTheBoundariesWhenThePositionWasTakenEveryBlock)
{
    // The same host with the block length withheld, so the clock takes its position every block: the
    // boundaries move with the rounding, which is the fault the running position removes.
    TickHost host{bpm, 0.0, 1920, false};
    StepClock clock;
    std::vector<int64_t> starts;
    for (int64_t n = 0; n < 60000; n += 1024)
    {
        const int count = static_cast<int>(std::min<int64_t>(1024, 60000 - n));
        clock.beginBlock(bpm, sixteenthRate, 125.0f, rate, true, host.reportedAt(n));
        for (int i = 0; i < count; ++i)
            if (clock.tick(i).newStep)
                starts.push_back(n + i);
    }
    ASSERT_EQ(starts.size(), 10u);
    int moved = 0;
    for (size_t k = 0; k < starts.size(); ++k)
        moved += starts[k] != static_cast<int64_t>(6000 * k);
    EXPECT_GT(moved, 0);
}

TEST(HostClock, EachReportIsTakenKeptOrFollowedByHowFarItStrays)
{
    // After a first block of 480 samples from ppq 4 the running position is exactly 4.02.
    const double running = 4.0 + 480.0 * beatsPerSample;
    struct Row
    {
        const char* name;
        double reported;
        double secondBpm;
        bool stopBetween;
        double expected;
    };
    const Row rows[] = {
        {"the same position", running, bpm, false, running},
        {"rounding of the arithmetic: the host's", running + 1.0e-12, bpm, false, running + 1.0e-12},
        {"half a 1920 tick: kept", running + 1.0 / 3840.0, bpm, false, running},
        {"a 480 tick back: kept", running - 1.0 / 480.0, bpm, false, running},
        {"just past the tolerance: the host's", running + 1.0 / 400.0, bpm, false, running + 1.0 / 400.0},
        {"a loop back by four bars", running - 16.0, bpm, false, running - 16.0},
        {"a locate forward", running + 37.5, bpm, false, running + 37.5},
        {"a tempo change", running + 1.0 / 3840.0, 121.0, false, running + 1.0 / 3840.0},
        {"a transport start", running + 1.0 / 3840.0, bpm, true, running + 1.0 / 3840.0},
    };
    for (const Row& row : rows)
    {
        StepClock clock;
        clock.beginBlock(bpm, sixteenthRate, 125.0f, rate, true, 4.0, nan, 480);
        EXPECT_EQ(clock.getBlockPosition(), 4.0);
        if (row.stopBetween)
            clock.beginBlock(bpm, sixteenthRate, 125.0f, rate, false, 0.0, nan, 480);
        clock.beginBlock(row.secondBpm, sixteenthRate, 125.0f, rate, true, row.reported, nan, 480);
        EXPECT_EQ(clock.getBlockPosition(), row.expected) << row.name;
        // Samples run on from where the position was last taken, at the block's tempo.
        const bool kept = row.expected == running && row.reported != running;
        const double perSample = row.secondBpm / (rate * 60.0);
        EXPECT_EQ(clock.tick(100).beatPosition,
                  kept ? 580.0 * perSample + 4.0 : 100.0 * perSample + row.expected)
            << row.name;
    }
}

TEST(HostClock, KeptPositionsRunOnFromTheLastTakenPointNotBlockByBlock)
{
    // 97.3 BPM at 44.1 kHz, blocks of 1000 from tick-rounded reports: every sample's position is the
    // start position plus its distance from the start in beats, formed in one step.
    const double sampleRate = 44100.0, tempo = 97.3;
    const double perSample = tempo / (sampleRate * 60.0);
    StepClock clock;
    for (int64_t n = 0; n < 20000; n += 1000)
    {
        const double exact = 2.0 + static_cast<double>(n) * tempo / (sampleRate * 60.0);
        clock.beginBlock(tempo, sixteenthRate, 125.0f, sampleRate, true, roundedToTicks(exact, 1920),
                         exact / perSample, 1000);
        for (const int i : {0, 999})
            ASSERT_EQ(clock.tick(i).beatPosition, static_cast<double>(n + i) * perSample + 2.0) << n + i;
    }
}

TEST(HostClock, TempoIsTakenToATenThousandthOfABeatPerMinute)
{
    // One session's 97.3 BPM as a VST3 host sends it (Ardour's double) and as an LV2 host does (a
    // 32-bit float): both run at 97.3 exactly, sample for sample, with no tempo change between them.
    const double sampleRate = 48000.0;
    const double asDouble = 97.300000261429393, asFloat = static_cast<double>(static_cast<float>(97.3));
    ASSERT_NE(asDouble, asFloat);
    EXPECT_EQ(StepClock::usableTempo(asDouble), 97.3);
    EXPECT_EQ(StepClock::usableTempo(asFloat), 97.3);
    EXPECT_EQ(StepClock::usableTempo(97.30005), 97.3001);
    EXPECT_EQ(StepClock::usableTempo(400.0), 300.0);
    EXPECT_EQ(StepClock::usableTempo(std::nan("")), 30.0);
    StepClock vst3, lv2, alternating;
    for (int64_t n = 0; n < 96000; n += 1000)
    {
        const double ppq = roundedToTicks(static_cast<double>(n) * asDouble / (sampleRate * 60.0), 1920);
        const double noCount = StepClock::noSamplePosition;
        vst3.beginBlock(asDouble, sixteenthRate, 125.0f, sampleRate, true, ppq, noCount, 1000);
        lv2.beginBlock(asFloat, sixteenthRate, 125.0f, sampleRate, true, ppq, noCount, 1000);
        alternating.beginBlock(n % 2000 == 0 ? asDouble : asFloat, sixteenthRate, 125.0f, sampleRate, true,
                               ppq, noCount, 1000);
        for (int i = 0; i < 1000; ++i)
        {
            const double expected = static_cast<double>(n + i) * (97.3 / (sampleRate * 60.0));
            ASSERT_EQ(vst3.tick(i).beatPosition, expected) << n + i;
            ASSERT_EQ(lv2.tick(i).beatPosition, expected) << n + i;
            ASSERT_EQ(alternating.tick(i).beatPosition, expected) << n + i;
        }
    }
}

TEST(HostClock, ExactHostsDriveTheClockAsAPerBlockPositionDoesButFromTheSongsStart)
{
    // Whatever the block layout, each sample's position is the block's reported position plus the
    // sample's offset in beats, bit for bit; started at 0 the reports (each the host's own sum) are not
    // taken, and every sample's position is its distance from 0 in beats, as after the music's start
    // following a roll-in.
    const double sampleRate = 44100.0, tempo = 97.3;
    const double perSample = tempo / (sampleRate * 60.0);
    const int blocks[] = {1000, 7, 512, 333, 2048, 64};
    for (const double start : {1234.5, 0.0})
    {
        StepClock clock;
        int64_t n = 0;
        for (int k = 0; k < 60; ++k)
        {
            const int count = blocks[k % 6];
            const double ppq = start + static_cast<double>(n) * tempo / (sampleRate * 60.0);
            clock.beginBlock(tempo, sixteenthRate, 125.0f, sampleRate, true, ppq, ppq / perSample, count);
            for (int i = 0; i < count; ++i)
            {
                const double expected =
                    start == 0.0 ? static_cast<double>(n + i) * perSample : i * perSample + ppq;
                ASSERT_EQ(clock.tick(i).beatPosition, expected) << "from " << start << ", sample " << n + i;
            }
            n += count;
        }
    }
}

TEST(HostClock, TheSampleCountRefinesTheStartOnlyWhereItAgreesWithTheReportedPosition)
{
    struct Row
    {
        const char* name;
        double reported, samples, expected;
    };
    const Row rows[] = {
        {"rounded, with the samples of a constant tempo", 0.0, 3.0, 3.0 * beatsPerSample},
        {"no sample position", 0.0, nan, 0.0},
        {"samples from another timeline", 0.0, 48000.0, 0.0},
        {"exact: the reported position stands", 8.0, 8.0 / beatsPerSample + 1.0e-7, 8.0},
        {"a tempo map before: samples disagree", 16.0, 16.5 / beatsPerSample, 16.0},
        {"a negative start whose samples a host clamps at 0", -1.0, 0.0, -1.0},
    };
    for (const Row& row : rows)
    {
        StepClock clock;
        clock.beginBlock(bpm, sixteenthRate, 125.0f, rate, true, row.reported, row.samples, 512);
        EXPECT_EQ(clock.getBlockPosition(), row.expected) << row.name;
    }
}

TEST(HostClock, TransportStartPutsFreeStepsBackToZero)
{
    // FREE at 125 ms: 6000-sample steps. Stopped for 4000 samples, then playing: the first playing
    // sample starts step 0 and the next step comes 6000 samples later, as after a reset.
    StepClock clock;
    clock.beginBlock(bpm, 6, 125.0f, rate, false, 0.0, nan, 4000);
    clock.skip(4000);
    clock.beginBlock(bpm, 6, 125.0f, rate, true, 0.0, nan, 6001);
    const ClockTick first = clock.tick(0);
    EXPECT_TRUE(first.newStep);
    EXPECT_EQ(first.stepIndex, 0);
    for (int i = 1; i < 6000; ++i)
        ASSERT_FALSE(clock.tick(i).newStep) << i;
    const ClockTick next = clock.tick(6000);
    EXPECT_TRUE(next.newStep);
    EXPECT_EQ(next.stepIndex, 1);
}

} // namespace
} // namespace jittle
