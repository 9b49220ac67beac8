#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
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
    // 234.375 BPM at 32 kHz is 2^-13 quarter notes per sample: a sixteenth is exactly 2048 samples
    // and every block's host position is exact in binary.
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
        Host host{32000.0, 234.375, 7.25, row.playing};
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

// What the engine decided at the first sample of a step: the running event (its start relative to
// that sample, so passes at different times compare equal), or none, and the gate.
using StepRecord = std::tuple<bool, EventKind, int64_t, double, double, int, float>;

StepRecord recordStep(const EffectEngine& engine)
{
    const EventPlayer& events = engine.getEvents();
    if (!events.isActive())
        return {false, EventKind::None, 0, 0.0, 0.0, 0, engine.getGateOpen()};
    const PlaybackEvent& e = events.getCurrent();
    return {true,
            e.kind,
            engine.getWritePos() - 1 - e.start,
            e.first,
            e.second,
            events.getStepsLeft(),
            engine.getGateOpen()};
}

// Plays `count` steps from the session's current host position, one step per block.
std::vector<StepRecord> playSteps(Session& s, int count, int step)
{
    std::vector<StepRecord> records;
    for (int i = 0; i < count; ++i)
    {
        s.run(1);
        records.push_back(recordStep(s.engine));
        s.run(static_cast<size_t>(step - 1));
    }
    return records;
}

TEST(EngineDeterminism, TheSameSongPositionGetsTheSameDecisionsOnEveryPassAndRun)
{
    EngineParams p;
    p.rateIndex = 2;
    p.seed = 1234;
    p.amounts[Effect::repeat] = p.amounts[Effect::reverse] = p.amounts[Effect::stop] =
        p.amounts[Effect::scratch] = p.amounts[Effect::gate] = 0.6f;
    const int step = 6000; // "1/16" at 48 kHz and 120 BPM
    const auto input = testing_support::noiseSignal(100 * step, 0.5f);

    Session first(48000.0, p, input);
    first.locate(0.0, true);
    const std::vector<StepRecord> pass1 = playSteps(first, 32, step);

    Session again(48000.0, p, input); // another run
    again.locate(0.0, true);
    EXPECT_EQ(playSteps(again, 32, step), pass1);

    // Loop back to the start just before a step that decided afresh on the first pass (nothing was
    // held into it): the second pass decides exactly as the first.
    int loopEnd = 31;
    while (loopEnd > 8 && std::get<0>(pass1[loopEnd]) && std::get<2>(pass1[loopEnd]) != 0)
        --loopEnd;
    ASSERT_GT(loopEnd, 8);
    Session looped(48000.0, p, input);
    looped.locate(0.0, true);
    playSteps(looped, loopEnd, step);
    looped.locate(0.0, true);
    const std::vector<StepRecord> pass2 = playSteps(looped, loopEnd, step);
    EXPECT_EQ(pass2, std::vector<StepRecord>(pass1.begin(), pass1.begin() + loopEnd));

    // A different seed gives a different pattern.
    p.seed = 1235;
    Session other(48000.0, p, input);
    other.locate(0.0, true);
    EXPECT_NE(playSteps(other, 32, step), pass1);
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
    ASSERT_EQ(s.engine.getInputHistory().size(), 65536);
    EXPECT_EQ(s.output.left[100000], 50000.0f);          // 50000 behind: still stored
    EXPECT_EQ(s.output.left[131064], 65532.0f);          // exactly the oldest readable sample
    EXPECT_EQ(s.output.left[131066], 131066.0f - 65532); // one further: held at the oldest
    EXPECT_EQ(s.output.left[150000], 150000.0f - 65532); // further back: held at the oldest
    EXPECT_EQ(s.output.left[159999], 159999.0f - 65532);
}

} // namespace
} // namespace jittle
