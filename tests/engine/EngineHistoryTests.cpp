#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace jittle
{
namespace
{

using testing_support::rampSignal;
using testing_support::render;

// Feeds count samples of the ramp (left n, right -n from sample `first` on) with the host stopped and
// every amount at 0, so the engine only records them.
void feedRamp(EffectEngine& engine, int64_t first, int64_t count)
{
    std::vector<float> left(4096), right(4096);
    for (int64_t done = 0; done < count;)
    {
        const int n = static_cast<int>(std::min<int64_t>(4096, count - done));
        for (int i = 0; i < n; ++i)
        {
            left[size_t(i)] = static_cast<float>(first + done + i);
            right[size_t(i)] = -left[size_t(i)];
        }
        engine.process(left.data(), right.data(), n, 120.0, 0.0, false);
        done += n;
    }
}

// A seed whose pattern starts a REVERSE on step 0 when REVERSE is the only replay knob up.
int32_t seedReversingOnStepZero()
{
    for (int32_t seed = 0;; ++seed)
    {
        StepRequest request;
        request.seed = seed;
        request.reverse = 1.0f;
        if (decideStep(request).action == EventAction::Start)
            return seed;
    }
}

TEST(EngineHistory, HistoryReachAndFadesFollowTheSampleRate)
{
    struct Row
    {
        double requestedRate, rate;
        int64_t inputSize;
        int fade, halfFade;
    };
    const Row rows[] = {
        {44100, 44100, 524288, 132, 352},
        {48000, 48000, 524288, 144, 384},
        {96000, 96000, 1048576, 288, 768},
        {1000, 44100, 524288, 132, 352}, // not above 1000 Hz: 44.1 kHz
        {std::nan(""), 44100, 524288, 132, 352},
        {8000, 8000, 65536, 24, 64},
        {2000, 2000, 16384, 16, 32},           // the fades' lower limits
        {768000, 768000, 8388608, 2304, 6144}, // the highest rate
        {768001, 768000, 8388608, 2304, 6144}, // above it: runs as the highest rate
        {134217728, 768000, 8388608, 2304, 6144},
        {1e300, 768000, 8388608, 2304, 6144},
        {INFINITY, 44100, 524288, 132, 352},
    };
    const int32_t seed = seedReversingOnStepZero();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.requestedRate);
        {
            // Reads reach back to 4 samples short of the whole history.
            EffectEngine engine;
            engine.prepare(row.requestedRate);
            const int64_t count = row.inputSize + 1000;
            feedRamp(engine, 0, count);
            const int64_t oldest = count - (row.inputSize - 4);
            EXPECT_EQ(engine.readHistory(-1.0e12).left, static_cast<float>(oldest));
            EXPECT_EQ(engine.readHistory(static_cast<double>(oldest + 10)).right,
                      -static_cast<float>(oldest + 10));
        }
        {
            // A REVERSE from the first sample plays the silence before it: the output falls to exactly 0
            // as its mix ramps in, reaching it on the last sample of the fade.
            EffectEngine engine;
            engine.prepare(row.requestedRate);
            EngineParams p;
            p.seed = seed;
            p.amounts[Effect::reverse] = 1.0f;
            engine.setParams(p);
            auto signal = rampSignal(static_cast<size_t>(row.fade) + 10);
            engine.process(signal.left.data(), signal.right.data(), static_cast<int>(signal.size()), 120.0,
                           0.0, true);
            // The output n (1 - mix): the mix one fade-th higher each sample, full on sample fade - 1.
            const int half = row.fade / 2 - 1;
            EXPECT_NEAR(signal.left[size_t(half)], half * (1.0 - (half + 1.0) / row.fade), 0.02);
            EXPECT_GT(signal.left[size_t(row.fade - 2)], 0.5f);
            EXPECT_NEAR(signal.left[size_t(row.fade - 1)], 0.0f, 1e-2);
            EXPECT_EQ(signal.left[size_t(row.fade + 9)], 0.0f);
        }
        {
            // HALF, settled at full, re-anchors on step 8 with a crossfade of halfFade samples: the output
            // reaches the new anchor's half-speed reading on sample halfFade of the step, not before.
            EffectEngine engine;
            engine.prepare(row.requestedRate);
            EngineParams p;
            p.rateIndex = 2; // 1/16
            p.amounts[Effect::half] = 1.0f;
            engine.setParams(p);
            const double stepLength = row.rate * 0.125; // 120 BPM
            const auto eighthStep = static_cast<size_t>(std::ceil(8.0 * stepLength));
            auto signal = rampSignal(eighthStep + static_cast<size_t>(row.halfFade) + 1);
            for (size_t offset = 0; offset < signal.size(); offset += 4096)
            {
                const size_t n = std::min<size_t>(4096, signal.size() - offset);
                engine.process(signal.left.data() + offset, signal.right.data() + offset, static_cast<int>(n),
                               120.0, static_cast<double>(offset) / (row.rate * 0.5), true);
            }
            const size_t last = eighthStep + static_cast<size_t>(row.halfFade);
            const auto newHalf = [&](size_t n)
            { return static_cast<float>(eighthStep + (n - eighthStep) / 2.0); };
            EXPECT_EQ(signal.left[last], newHalf(last));
            EXPECT_NE(signal.left[last - 1], newHalf(last - 1));
        }
    }
}

TEST(EngineHistory, RingSizesArePowersOfTwoUpToTheLargestRing)
{
    struct Row
    {
        int64_t requested, size;
    };
    const int64_t largest = StereoRing::maxSize;
    const Row rows[] = {
        {0, 1},
        {1, 1},
        {6144008, 8388608}, // 8 s at the highest rate
        {int64_t{1} << 31, largest},
        {largest, largest},
        {largest + 1, largest},
        {INT64_MAX, largest},
    };
    for (const Row& row : rows)
        EXPECT_EQ(StereoRing::sizeFor(row.requested), row.size) << row.requested;
    EXPECT_EQ(largest, int64_t{1} << 30);
}

TEST(EngineHistory, InputHistorySizesAreTheRequestBetweenEightAndTheLargest)
{
    struct Row
    {
        int64_t requested, size;
    };
    const int64_t largest = StereoHistory::maxSize;
    const Row rows[] = {
        {0, 8},
        {9, 9},
        {384008, 384008},   // 8 s at 48 kHz: not rounded up to 2^19
        {6144008, 6144008}, // 8 s at the highest rate
        {largest + 1, largest},
        {INT64_MAX, largest},
    };
    for (const Row& row : rows)
        EXPECT_EQ(StereoHistory::sizeFor(row.requested), row.size) << row.requested;
    EXPECT_EQ(largest, int64_t{1} << 30);
}

TEST(EngineHistory, AHistoryOfAnySizeKeepsItsLastSizeSamplesAcrossLaps)
{
    struct Row
    {
        int64_t size, firstPosition, count;
        int block; // samples per writeBlock call, 0: one write per sample
    };
    const Row rows[] = {
        {9, 0, 40, 0},                // several laps of an odd size
        {9, 0, 40, 4},                // blocks that straddle the lap ends
        {64008, 0, 200000, 0},        // 8 s at 8 kHz
        {64008, 5, 200000, 4096},     // the idle path's block writes
        {9, int64_t{1} << 40, 40, 0}, // a counter far along: the first write finds its lap
        {9, int64_t{1} << 40, 40, 23},
        {1000, 999, 1, 0}, // the last slot of the first lap
        {1000, 123456789, 2500, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.size);
        StereoHistory history;
        history.allocate(row.size);
        ASSERT_EQ(history.size(), row.size);
        const int64_t end = row.firstPosition + row.count;
        const auto value = [](int64_t n) { return static_cast<float>(n % 65536); };
        std::vector<float> left, right;
        for (int64_t n = row.firstPosition; n < end; ++n)
        {
            left.push_back(value(n));
            right.push_back(-value(n));
        }
        for (int64_t n = row.firstPosition; n < end;)
        {
            const auto at = static_cast<size_t>(n - row.firstPosition);
            const int count = static_cast<int>(std::min<int64_t>(std::max(row.block, 1), end - n));
            if (row.block == 0)
                history.write(n, left[at], right[at]);
            else
                history.writeBlock(n, left.data() + at, right.data() + at, count);
            n += count;
        }
        const int64_t newest = end - 1;
        for (int64_t n = std::max(row.firstPosition, end - row.size); n < end; ++n)
        {
            ASSERT_EQ(history.leftAt(n), value(n)) << n;
            ASSERT_EQ(history.rightAt(n), -value(n)) << n;
            // Half way to the next sample, across every slot boundary including the lap's end (reads
            // reach size - 4 back).
            if (n >= newest - (row.size - 4) && n < newest && value(n + 1) > value(n))
            {
                ASSERT_EQ(history.readClamped(static_cast<double>(n) + 0.5, newest).left, value(n) + 0.5f)
                    << n;
            }
        }
        // A slot read a whole number of sizes away is the same slot.
        EXPECT_EQ(history.leftAt(newest + 5 * row.size), value(newest));
        EXPECT_EQ(history.leftAt(newest - 3 * row.size), value(newest));
    }
}

TEST(EngineHistory, TheHighestRateKeepsEightSecondsOfInput)
{
    for (const double rate : {EffectEngine::maxSampleRate, 1e12})
    {
        SCOPED_TRACE(rate);
        EffectEngine engine;
        engine.prepare(rate);
        const int length = 8 * 768000 + 1000;
        std::vector<float> left(length), right(length);
        for (int i = 0; i < length; ++i)
            left[size_t(i)] = right[size_t(i)] = float(i % 1000000);
        for (int start = 0; start < length; start += 4096)
            engine.process(left.data() + start, right.data() + start, std::min(4096, length - start), 120.0,
                           start * 120.0 / (768000.0 * 60.0), true);
        const double eightSecondsBack = double(length - 1 - 8 * 768000);
        EXPECT_EQ(engine.readHistory(eightSecondsBack).left, float((length - 1 - 8 * 768000) % 1000000));
    }
}

TEST(EngineHistory, UnpreparedEngineLeavesAudioAlone)
{
    EffectEngine engine;
    EXPECT_EQ(engine.getSketchStep(), -1);

    EngineParams params;
    params.amounts[Effect::repeat] = 1.0f;
    params.amounts[Effect::half] = 1.0f;
    engine.setParams(params);
    float left[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    engine.process(left, nullptr, 4, 120.0, 0.0, true);
    EXPECT_EQ(left[3], 0.4f);
    EXPECT_EQ(engine.getLevel(), 0.0f);
    EXPECT_EQ(engine.getEventKind(), 0);

    // Nothing was recorded: the first sample after prepare() is sample 0.
    engine.prepare(48000.0);
    feedRamp(engine, 0, 3);
    EXPECT_EQ(engine.readHistory(2.0).left, 2.0f);
}

TEST(EngineHistory, SecondPrepareKeepsStateAtTheSameRateAndResetsAtAnother)
{
    EffectEngine engine;
    engine.prepare(48000.0);
    feedRamp(engine, 0, 1000);

    engine.prepare(48000.4); // within half a hertz: the same rate
    feedRamp(engine, 1000, 1);
    EXPECT_EQ(engine.readHistory(999.0).left, 999.0f);
    EXPECT_EQ(engine.readHistory(1000.0).left, 1000.0f); // the count went on

    engine.prepare(96000.0);
    feedRamp(engine, 5000, 1);
    EXPECT_EQ(engine.readHistory(0.0).left, 5000.0f);  // the count starts again
    EXPECT_EQ(engine.readHistory(-1.0e12).left, 0.0f); // and what was recorded is gone
}

TEST(EngineHistory, ResetClearsMemoryAndRestartsTheClock)
{
    EffectEngine engine;
    engine.prepare(48000.0);
    EngineParams sketchOnly; // wakes the step output without touching the sound: every height is 0
    sketchOnly.sketchAmount = 1.0f;
    engine.setParams(sketchOnly);
    feedRamp(engine, 1, 7000); // the free clock is in sixteenth 1 (6000 samples each)
    ASSERT_EQ(engine.getSketchStep(), 1);
    engine.reset();

    float silence = 0.0f;
    engine.process(&silence, nullptr, 1, 120.0, 0.0, false);
    EXPECT_EQ(engine.getSketchStep(), 0); // the clock starts from 0 again
    // The oldest readable sample lies a lap behind, in a slot the ramp wrote before the reset.
    EXPECT_EQ(engine.readHistory(-1.0e12).left, 0.0f);

    // LIQUID echoes the wet history from up to 5.65 ms back, which reaches before the reset.
    EngineParams liquid;
    liquid.amounts[Effect::liquid] = 1.0f;
    engine.setParams(liquid);
    std::vector<float> left(512, 0.0f), right(512, 0.0f);
    engine.process(left.data(), right.data(), 512, 120.0, 0.0, false);
    for (size_t n = 0; n < left.size(); ++n)
    {
        ASSERT_EQ(left[n], 0.0f) << n;
        ASSERT_EQ(right[n], 0.0f) << n;
    }

    // The sample count started again from 0 too: the next sample is sample 513.
    float marker = 0.5f;
    engine.process(&marker, nullptr, 1, 120.0, 0.0, false);
    EXPECT_EQ(engine.readHistory(513.0).left, 0.5f);
    EXPECT_EQ(engine.readHistory(512.0).left, 0.0f);
}

TEST(EngineHistory, ReadsFarBackClampToTheOldestStoredSample)
{
    // The input history at 44.1 kHz (see HistoryReachAndFadesFollowTheSampleRate), read as a stage
    // reads it, with the current sample being the newest one.
    StereoHistory history;
    history.allocate(524288);
    const int64_t newest = 699999;
    for (int64_t n = 0; n <= newest; ++n)
        history.write(n, static_cast<float>(n), -static_cast<float>(n));

    const StereoSample farBack = history.readClamped(static_cast<double>(newest - 600000), newest);
    EXPECT_EQ(farBack.left, static_cast<float>(newest - 524284));
    EXPECT_EQ(farBack.right, -static_cast<float>(newest - 524284));

    const StereoSample between = history.readClamped(static_cast<double>(newest - 1000) + 0.25, newest);
    EXPECT_EQ(between.left, static_cast<float>(newest - 1000) + 0.25f);

    const StereoSample ahead = history.readClamped(static_cast<double>(newest) + 5.5, newest);
    EXPECT_EQ(ahead.left, static_cast<float>(newest));
    const StereoSample nearNewest = history.readClamped(static_cast<double>(newest) - 0.5, newest);
    EXPECT_EQ(nearNewest.left, static_cast<float>(newest) - 0.5f);
}

// LIQUID switched on over silence: for its shortest delay (0.45 ms) its echoes read only what the wet
// history held before.
std::vector<float> firstEchoes(EffectEngine& engine, bool mono)
{
    EngineParams p;
    p.amounts[Effect::liquid] = 1.0f;
    engine.setParams(p);
    std::vector<float> left(16, 0.0f), right(16, 0.0f);
    engine.process(left.data(), mono ? nullptr : right.data(), 16, 120.0, 0.0, false);
    return left;
}

TEST(EngineHistory, IdleOutputIsBitIdenticalWhileBothHistoriesRecord)
{
    for (const bool mono : {false, true})
    {
        SCOPED_TRACE(mono ? "mono" : "stereo");
        // Beyond +-1.5, where LIQUID's own writes would clamp, and a quarter of it, which nothing clamps.
        const auto input = testing_support::noiseSignal(20000, 3.0f);
        auto quarter = input;
        for (size_t n = 0; n < input.size(); ++n)
        {
            quarter.left[n] *= 0.25f;
            quarter.right[n] *= 0.25f;
        }
        std::vector<std::vector<float>> echoes;
        const testing_support::StereoSignal* sources[] = {&input, &quarter};
        for (const testing_support::StereoSignal* source : sources)
        {
            EffectEngine engine;
            engine.prepare(48000.0);
            auto signal = *source;
            if (mono)
            {
                for (size_t offset = 0; offset < signal.size(); offset += 500)
                    engine.process(signal.left.data() + offset, nullptr, 500, 120.0, 0.0, false);
            }
            else
            {
                render(engine, signal, 500, {});
            }

            EXPECT_EQ(std::memcmp(signal.left.data(), source->left.data(), input.size() * sizeof(float)), 0);
            EXPECT_EQ(std::memcmp(signal.right.data(), source->right.data(), input.size() * sizeof(float)),
                      0);
            const auto& rightSource = mono ? source->left : source->right;
            for (int64_t n : {int64_t{0}, int64_t{17}, int64_t{19999}})
            {
                const auto at = static_cast<size_t>(n);
                EXPECT_EQ(engine.readHistory(static_cast<double>(n)).left, source->left[at]);
                EXPECT_EQ(engine.readHistory(static_cast<double>(n)).right, rightSource[at]);
            }
            EXPECT_EQ(engine.getLevel(), 0.0f);
            EXPECT_EQ(engine.getEventKind(), 0);
            EXPECT_EQ(engine.getSketchStep(), -1);
            echoes.push_back(firstEchoes(engine, mono));
        }

        // The wet history holds the input as it came: the loud input's echoes are exactly four times
        // the quiet one's, which a clamped store would break.
        int loud = 0;
        for (size_t n = input.size() - 300; n < input.size(); ++n)
            loud += std::fabs(input.left[n]) > LiquidStage::storeLimit;
        ASSERT_GT(loud, 0);
        int heard = 0;
        for (size_t n = 0; n < echoes[0].size(); ++n)
        {
            EXPECT_EQ(echoes[0][n], 4.0f * echoes[1][n]) << n;
            heard += echoes[1][n] != 0.0f;
        }
        EXPECT_GT(heard, 10);
    }
}

TEST(EngineHistory, KnobSmoothingTakesTwentyMilliseconds)
{
    // HALF from the first sample plays the ramp at half speed: the output n (1 - a / 2) shows the
    // smoothed amount a.
    for (const double rate : {44100.0, 48000.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        EffectEngine engine;
        engine.prepare(rate);
        EngineParams params;
        params.amounts[Effect::half] = 1.0f;
        engine.setParams(params);

        const int tau = static_cast<int>(0.02 * rate);
        auto signal = rampSignal(static_cast<size_t>(tau));
        engine.process(signal.left.data(), nullptr, tau, 120.0, 0.0, false);
        const double n = tau - 1;
        EXPECT_NEAR(2.0 * (n - signal.left.back()) / n, 1.0 - std::exp(-1.0), 0.002); // one time constant
    }
}

} // namespace
} // namespace jittle
