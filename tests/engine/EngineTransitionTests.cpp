#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

namespace jittle
{
namespace
{

using testing_support::Session;

// A low sine: any hard switch between two points of it shows as a step many times larger than the
// sine's own largest step. The crossfades may add at most about 2 x amplitude / fadeLength per sample,
// and SCRATCH plays up to about twice as fast as the input.
constexpr double rate = 48000.0;
constexpr double frequency = 100.0;
constexpr float amplitude = 0.5f;
constexpr float allowedRatio = 3.0f;

// Both channels start from 0, so the silence recorded before the first sample joins on smoothly
// when an event reads back past it.
testing_support::StereoSignal lowSines(size_t length)
{
    auto signal = testing_support::sineSignal(length, frequency, rate, amplitude);
    const auto other = testing_support::sineSignal(length, frequency * 1.5, rate, amplitude);
    signal.right = other.left;
    return signal;
}

struct Transitions
{
    int starts = 0, replacements = 0, ends = 0;
};

// Renders one sample per call and counts the changes of the event kind the engine reports: from none
// (a start), to none (an end), or to another kind (a replacement).
Transitions renderWatching(Session& s, size_t count)
{
    Transitions seen;
    int kind = s.engine.getEventKind();
    for (size_t i = 0; i < count; ++i)
    {
        s.run(1, 1);
        const int now = s.engine.getEventKind();
        if (now != kind)
            ++(kind == 0 ? seen.starts : now == 0 ? seen.ends : seen.replacements);
        kind = now;
    }
    return seen;
}

TEST(EngineTransitions, EventStartsEndsAndReplacementsNeverJumpBeyondTheSignalsOwnSlope)
{
    struct Row
    {
        const char* name;
        float repeat, reverse, stop, scratch, half;
        int32_t rateIndex;
    };
    const Row rows[] = {
        {"REPEAT", 1, 0, 0, 0, 0, 2},
        {"REVERSE", 0, 1, 0, 0, 0, 2},
        {"STOP", 0, 0, 1, 0, 0, 2},
        {"SCRATCH", 0, 0, 0, 1, 0, 3},
        {"all four", 1, 1, 1, 1, 0, 3},
        {"half of each", 0.5f, 0.5f, 0.5f, 0.5f, 0, 3},
        {"HALF and REPEAT", 0.5f, 0, 0, 0, 1, 3},
    };
    const size_t length = 40 * 6000;
    const auto sine = lowSines(length);
    const float dryLeft = testing_support::largestStep(sine.left),
                dryRight = testing_support::largestStep(sine.right);
    Transitions total;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EngineParams p;
        p.rateIndex = row.rateIndex;
        p.amounts[Effect::repeat] = row.repeat;
        p.amounts[Effect::reverse] = row.reverse;
        p.amounts[Effect::stop] = row.stop;
        p.amounts[Effect::scratch] = row.scratch;
        p.amounts[Effect::half] = row.half;
        Session s(rate, p, sine);
        const Transitions seen = renderWatching(s, length);
        total.starts += seen.starts;
        total.replacements += seen.replacements;
        total.ends += seen.ends;
        EXPECT_LT(testing_support::largestStep(s.output.left), allowedRatio * dryLeft);
        EXPECT_LT(testing_support::largestStep(s.output.right), allowedRatio * dryRight);
    }
    // The runs went through every kind of change.
    EXPECT_GT(total.starts, 10);
    EXPECT_GT(total.replacements, 10);
    EXPECT_GT(total.ends, 10);
}

TEST(EngineTransitions, TransportStartFadesTheRunningEventOut)
{
    EngineParams p;
    p.rateIndex = 2;
    p.amounts[Effect::stop] = 1.0f; // seed 42: a two-step stop from step 1; at cycle position 0 nothing fires
    const auto sine = lowSines(3 * 6000);
    Session s(rate, p, sine);
    s.run(6000 + 2000);
    ASSERT_EQ(s.engine.getEventKind(), static_cast<int>(EventKind::Stop));
    s.locate(8.0, true);
    s.run(2000);
    EXPECT_EQ(s.engine.getEventKind(), 0);
    EXPECT_LT(testing_support::largestStep(s.output.left),
              allowedRatio * testing_support::largestStep(sine.left));
    EXPECT_LT(testing_support::largestStep(s.output.right),
              allowedRatio * testing_support::largestStep(sine.right));
}

} // namespace
} // namespace jittle
