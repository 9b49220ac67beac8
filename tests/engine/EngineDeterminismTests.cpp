#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace jittle
{
namespace
{

using testing_support::Host;
using testing_support::Session;

EngineParams everyReplayEffect(int32_t rateIndex)
{
    EngineParams p;
    p.rateIndex = rateIndex;
    p.amounts[Effect::half] = p.amounts[Effect::repeat] = p.amounts[Effect::reverse] =
        p.amounts[Effect::stop] = p.amounts[Effect::scratch] = p.amounts[Effect::gate] = 1.0f;
    return p;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(EngineDeterminism, OutputDoesNotDependOnTheBlockSize)
{
    struct Row
    {
        const char* name;
        EngineParams params;
        bool playing;
    };
    const Row rows[] = {
        {"no effect, stopped", EngineParams{}, false},
        {"no effect, playing", EngineParams{}, true},
        {"replay effects, stopped", everyReplayEffect(3), false},
        {"replay effects, playing", everyReplayEffect(3), true},
        {"replay effects, FREE", everyReplayEffect(6), true},
    };
    const auto input = testing_support::noiseSignal(70000, 0.5f, 7);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Host host{testing_support::exact_timeline::rate, testing_support::exact_timeline::bpm, 7.25,
                  row.playing};
        std::vector<testing_support::StereoSignal> renders;
        for (const size_t blockSize : {4096u, 512u, 64u, 1u})
        {
            EffectEngine engine;
            engine.prepare(host.sampleRate);
            engine.setParams(row.params);
            auto signal = input;
            testing_support::render(engine, signal, blockSize, host);
            renders.push_back(std::move(signal));
        }
        for (size_t i = 1; i < renders.size(); ++i)
        {
            EXPECT_TRUE(sameBits(renders[i].left, renders[0].left)) << i;
            EXPECT_TRUE(sameBits(renders[i].right, renders[0].right)) << i;
        }
        EXPECT_EQ(sameBits(renders[0].left, input.left),
                  row.params.amounts[Effect::repeat] == 0.0f); // not vacuous
    }
}

// The event kind the engine reports at the first sample of each of `count` steps, played from the
// session's current host position.
std::vector<int> eventKindsAtStepStarts(Session& s, int count, int step)
{
    std::vector<int> kinds;
    for (int i = 0; i < count; ++i)
    {
        s.run(1);
        kinds.push_back(s.engine.getEventKind());
        s.run(static_cast<size_t>(step - 1));
    }
    return kinds;
}

double largestDifference(const std::vector<float>& a, size_t aFrom, const std::vector<float>& b, size_t bFrom,
                         size_t count)
{
    double largest = 0.0;
    for (size_t i = 0; i < count; ++i)
        largest = std::max(largest, std::fabs(static_cast<double>(a[aFrom + i]) - b[bFrom + i]));
    return largest;
}

TEST(EngineDeterminism, TheSameSongPositionGetsTheSameDecisionsOnEveryPassAndRun)
{
    EngineParams p;
    p.rateIndex = 2;
    p.seed = 1234;
    p.amounts[Effect::repeat] = p.amounts[Effect::reverse] = p.amounts[Effect::stop] =
        p.amounts[Effect::scratch] = p.amounts[Effect::gate] = 0.6f;
    const int step = 6000; // "1/16" at 48 kHz and 120 BPM

    // The loop ends just before a step where no event sounds on the first pass: nothing is held into
    // it, so the jump back decides afresh.
    Session probe(48000.0, p, testing_support::noiseSignal(32 * step, 0.5f));
    probe.locate(0.0, true);
    const std::vector<int> kinds = eventKindsAtStepStarts(probe, 32, step);
    int loopEnd = 31;
    while (loopEnd > 8 && kinds[size_t(loopEnd)] != 0)
        --loopEnd;
    ASSERT_GT(loopEnd, 8);
    const auto loop = static_cast<size_t>(loopEnd * step);

    // The input repeats with the loop, and a pass of it plays stopped through the idle engine first,
    // so that every pass finds the same input before it as well.
    const auto oneLoop = testing_support::noiseSignal(loop, 0.5f);
    testing_support::StereoSignal input;
    for (int pass = 0; pass < 4; ++pass)
    {
        input.left.insert(input.left.end(), oneLoop.left.begin(), oneLoop.left.end());
        input.right.insert(input.right.end(), oneLoop.right.begin(), oneLoop.right.end());
    }
    const auto playPasses = [&](const EngineParams& params)
    {
        Session s(48000.0, EngineParams{}, input);
        s.run(loop);
        s.setParams(params);
        for (int pass = 0; pass < 3; ++pass)
        {
            s.locate(0.0, true);
            s.run(loop);
        }
        return s.output;
    };
    const auto first = playPasses(p);
    const size_t pass1 = loop, pass2 = 2 * loop, pass3 = 3 * loop;

    // Passes after a jump back play alike, sample for sample; the first, started from rest, plays
    // alike too once the knob smoothing and the crossfades from what sounded before have passed. Alike
    // up to rounding: a replay reads at fractional positions formed from the absolute sample count,
    // which rounds differently a pass later. A decision made otherwise differs by the signal itself.
    constexpr double rounding = 1.0e-4;
    EXPECT_LT(largestDifference(first.left, pass3, first.left, pass2, loop), rounding);
    EXPECT_LT(largestDifference(first.right, pass3, first.right, pass2, loop), rounding);
    const size_t settled = 2 * step;
    EXPECT_LT(largestDifference(first.left, pass2 + settled, first.left, pass1 + settled, loop - settled),
              rounding);
    EXPECT_LT(largestDifference(first.right, pass2 + settled, first.right, pass1 + settled, loop - settled),
              rounding);
    EXPECT_GT(largestDifference(first.left, pass1, input.left, pass1, loop), 0.1); // not vacuous

    // Another run plays the same.
    const auto again = playPasses(p);
    EXPECT_EQ(again.left, first.left);
    EXPECT_EQ(again.right, first.right);

    // A different seed gives a different pattern.
    p.seed = 1235;
    const auto other = playPasses(p);
    EXPECT_GT(largestDifference(other.left, pass1, first.left, pass1, loop), 0.1);
}

TEST(EngineDeterminism, FarReadsAtSlowTempoReturnTheOldestStoredSample)
{
    // 8 kHz keeps 65536 samples per side, readable 65532 back. At 30 BPM a "1/1" step is 64000
    // samples, so HALF is not re-anchored for 512000 samples and falls ever further behind.
    EngineParams p;
    p.rateIndex = 5;
    p.amounts[Effect::half] = 1.0f;
    Session s(8000.0, p, testing_support::rampSignal(160000));
    s.host.bpm = 30.0;
    s.run(160000, 4096);
    EXPECT_EQ(s.output.left[100000], 50000.0f);          // 50000 behind: still stored
    EXPECT_EQ(s.output.left[131064], 65532.0f);          // exactly the oldest readable sample
    EXPECT_EQ(s.output.left[131066], 131066.0f - 65532); // one further: held at the oldest
    EXPECT_EQ(s.output.left[150000], 150000.0f - 65532); // further back: held at the oldest
    EXPECT_EQ(s.output.left[159999], 159999.0f - 65532);
}

} // namespace
} // namespace jittle
