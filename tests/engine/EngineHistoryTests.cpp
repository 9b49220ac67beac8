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

TEST(EngineHistory, SizesFadesAndCoefficientsFollowTheSampleRate)
{
    struct Row
    {
        double requestedRate, rate;
        int inputSize, wetSize, fade, halfFade;
    };
    const Row rows[] = {
        {44100, 44100, 524288, 2048, 132, 352},
        {48000, 48000, 524288, 2048, 144, 384},
        {96000, 96000, 1048576, 4096, 288, 768},
        {1000, 44100, 524288, 2048, 132, 352}, // not above 1000 Hz: 44.1 kHz
        {std::nan(""), 44100, 524288, 2048, 132, 352},
        {8000, 8000, 65536, 256, 24, 64},
        {2000, 2000, 16384, 128, 16, 32},             // the fades' lower limits
        {768000, 768000, 8388608, 32768, 2304, 6144}, // the highest rate
        {768001, 768000, 8388608, 32768, 2304, 6144}, // above it: runs as the highest rate
        {134217728, 768000, 8388608, 32768, 2304, 6144},
        {1e300, 768000, 8388608, 32768, 2304, 6144},
        {INFINITY, 44100, 524288, 2048, 132, 352},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.requestedRate);
        EffectEngine engine;
        engine.prepare(row.requestedRate);
        EXPECT_EQ(engine.getSampleRate(), row.rate);
        EXPECT_EQ(engine.getInputHistory().size(), row.inputSize);
        EXPECT_EQ(engine.getWetHistory().size(), row.wetSize);
        EXPECT_EQ(engine.getFadeLength(), row.fade);
        EXPECT_EQ(engine.getHalfFadeLength(), row.halfFade);
        // One-pole time constants 20 ms, 2.5 ms, 4 ms and a 9 kHz low-pass.
        EXPECT_NEAR(engine.getKnobCoefficient(), 1.0 - std::exp(-1.0 / (0.02 * row.rate)), 1e-6);
        EXPECT_NEAR(engine.getGainCoefficient(), 1.0 - std::exp(-1.0 / (0.0025 * row.rate)), 1e-6);
        EXPECT_NEAR(engine.getCutoffCoefficient(), 1.0 - std::exp(-1.0 / (0.004 * row.rate)), 1e-6);
        EXPECT_NEAR(engine.getToneCoefficient(), 1.0 - std::exp(-56548.66776461622 / row.rate), 1e-6);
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
        ASSERT_EQ(engine.getWritePos(), length);
        const double eightSecondsBack = double(length - 1 - 8 * 768000);
        EXPECT_EQ(engine.readHistory(eightSecondsBack).left, float((length - 1 - 8 * 768000) % 1000000));
    }
}

TEST(EngineHistory, UnpreparedEngineLeavesAudioAloneAndHoldsItsDefaults)
{
    EffectEngine engine;
    EXPECT_EQ(engine.getKnobCoefficient(), 0.01f);
    EXPECT_EQ(engine.getGainCoefficient(), 0.01f);
    EXPECT_EQ(engine.getCutoffCoefficient(), 0.01f);
    EXPECT_EQ(engine.getToneCoefficient(), 0.5f);
    EXPECT_EQ(engine.getFadeLength(), 128);
    EXPECT_EQ(engine.getHalfFadeLength(), 256);
    EXPECT_EQ(engine.getSketchStep(), -1);

    EngineParams params;
    params.amounts[Effect::repeat] = 1.0f;
    params.amounts[Effect::half] = 1.0f;
    engine.setParams(params);
    float left[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    engine.process(left, nullptr, 4, 120.0, 0.0, true);
    EXPECT_EQ(left[3], 0.4f);
    EXPECT_EQ(engine.getWritePos(), 0);
}

TEST(EngineHistory, SecondPrepareKeepsStateAtTheSameRateAndResetsAtAnother)
{
    EffectEngine engine;
    engine.prepare(48000.0);
    auto signal = rampSignal(1000);
    render(engine, signal, 256, {});
    ASSERT_EQ(engine.getWritePos(), 1000);

    engine.prepare(48000.4); // within half a hertz: the same rate
    EXPECT_EQ(engine.getWritePos(), 1000);
    EXPECT_EQ(engine.getInputHistory().leftAt(999), 999.0f);

    engine.prepare(96000.0);
    EXPECT_EQ(engine.getWritePos(), 0);
    EXPECT_EQ(engine.getInputHistory().size(), 1048576);
    EXPECT_EQ(engine.getInputHistory().leftAt(999), 0.0f);
}

TEST(EngineHistory, ResetClearsMemoryAndRestartsTheClock)
{
    EffectEngine engine;
    engine.prepare(48000.0);
    auto signal = rampSignal(7000);
    render(engine, signal, 512, {});
    engine.reset();
    EXPECT_EQ(engine.getWritePos(), 0);
    EXPECT_EQ(engine.getInputHistory().leftAt(6999), 0.0f);
    EXPECT_EQ(engine.getWetHistory().leftAt(6999), 0.0f);
    EXPECT_EQ(engine.getClock().getLastStepIndex(), StepClock::none);

    float one = 0.5f;
    engine.process(&one, nullptr, 1, 120.0, 0.0, false);
    EXPECT_EQ(engine.getClock().getLastStepIndex(), 0);
    EXPECT_EQ(engine.getClock().getLastSixteenthIndex(), 0);
}

TEST(EngineHistory, ReadsFarBackClampToTheOldestStoredSample)
{
    EffectEngine engine;
    engine.prepare(44100.0);
    auto signal = rampSignal(700000);
    render(engine, signal, 4096, {});
    const int64_t newest = engine.getWritePos() - 1;

    // The read is made as a stage would, with the current sample being the newest one.
    const StereoHistory& history = engine.getInputHistory();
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

TEST(EngineHistory, IdleOutputIsBitIdenticalWhileBothHistoriesRecord)
{
    for (const bool mono : {false, true})
    {
        EffectEngine engine;
        engine.prepare(48000.0);
        auto signal =
            testing_support::noiseSignal(20000, 3.0f); // beyond +-1.5: nothing may be clamped either
        const auto input = signal;
        if (mono)
        {
            for (size_t offset = 0; offset < signal.size(); offset += 500)
                engine.process(signal.left.data() + offset, nullptr, 500, 120.0, 0.0, false);
        }
        else
        {
            render(engine, signal, 500, {});
        }

        SCOPED_TRACE(mono ? "mono" : "stereo");
        EXPECT_EQ(std::memcmp(signal.left.data(), input.left.data(), input.size() * sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(signal.right.data(), input.right.data(), input.size() * sizeof(float)), 0);
        const auto& rightSource = mono ? input.left : input.right;
        for (int64_t n : {int64_t{0}, int64_t{17}, int64_t{19999}})
        {
            const auto at = static_cast<size_t>(n);
            EXPECT_EQ(engine.getInputHistory().leftAt(n), input.left[at]);
            EXPECT_EQ(engine.getInputHistory().rightAt(n), rightSource[at]);
        }
        const int64_t lastWet = engine.getWritePos() - 1;
        EXPECT_EQ(engine.getWetHistory().leftAt(lastWet), input.left.back());
        EXPECT_EQ(engine.getWetHistory().rightAt(lastWet), rightSource.back());
        EXPECT_EQ(engine.getLevel(), 0.0f);
        EXPECT_EQ(engine.getEventKind(), 0);
        EXPECT_EQ(engine.getSketchStep(), -1);
    }
}

TEST(EngineHistory, KnobSmoothingReachesItsTargetsExactly)
{
    for (const double rate : {44100.0, 48000.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        EffectEngine engine;
        engine.prepare(rate);
        EngineParams params;
        params.amounts[Effect::half] = 1.0f;
        params.amounts[Effect::pan] = 0.3f;
        params.sketchAmount = 7.0f; // clamps to 1
        engine.setParams(params);

        const int tau = static_cast<int>(0.02 * rate);
        std::vector<float> left(static_cast<size_t>(tau), 0.0f);
        engine.process(left.data(), nullptr, tau, 120.0, 0.0, false);
        EXPECT_NEAR(engine.getSmoothedAmounts()[Effect::half], 1.0 - std::exp(-1.0),
                    0.002); // one time constant

        left.assign(static_cast<size_t>(rate), 0.0f);
        engine.process(left.data(), nullptr, static_cast<int>(rate), 120.0, 0.0, false);
        EXPECT_EQ(engine.getSmoothedAmounts()[Effect::half], 1.0f);
        EXPECT_EQ(engine.getSmoothedAmounts()[Effect::pan], 0.3f);
        EXPECT_EQ(engine.getSmoothedAmounts().sketch, 1.0f);
        EXPECT_EQ(engine.getSmoothedAmounts()[Effect::gate], 0.0f);

        engine.setParams(EngineParams{});
        engine.process(left.data(), nullptr, static_cast<int>(rate), 120.0, 0.0, false);
        EXPECT_TRUE(engine.getSmoothedAmounts().allZero());
    }
}

} // namespace
} // namespace jittle
