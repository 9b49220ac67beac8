#include "EngineTestHelpers.h"
#include "engine/StepPattern.h"

#include <gtest/gtest.h>

#include <cstring>

namespace jittle
{
namespace
{

using testing_support::amountOf;
using testing_support::rampSignal;
using testing_support::Session;

// 48 kHz, 120 BPM, "1/16": a step and a sixteenth are both 6000 samples; fadeLength 144.
constexpr double rate = 48000.0;
constexpr int step = 6000;
constexpr int fade = 144;

EngineParams sixteenths()
{
    EngineParams p;
    p.rateIndex = 2;
    return p;
}

// The first step of seed 42's cycle where the effect fires on its own at full amount.
StepDecision firstFiring(EventKind kind, int& cyclePositionOut)
{
    for (int l = 0; l < 32; ++l)
    {
        StepRequest r;
        r.stepIndex = l;
        r.seed = 42;
        r.stepLength = step;
        r.sampleRate = rate;
        r.fadeLength = fade;
        amountOf(r, kind) = 1.0f;
        const StepDecision d = decideStep(r);
        if (d.action == EventAction::Start)
        {
            cyclePositionOut = l;
            return d;
        }
    }
    cyclePositionOut = -1;
    return {};
}

TEST(EngineEvents, RepeatOnTheFirstStepAfterResetLoopsItsFirstHalfStep)
{
    EngineParams p = sixteenths();
    p.amounts[Effect::repeat] = 1.0f;
    Session s(rate, p, rampSignal(step));
    s.run(100);
    EXPECT_EQ(s.engine.getEventKind(), static_cast<int>(EventKind::Repeat));

    // The first half step is recorded as it plays, then loops from the first sample on; that it
    // lasts the one step is checked below with every kind.
    s.run(step - 100);
    for (int k = 0; k < 3000; ++k)
        ASSERT_EQ(s.output.left[k], static_cast<float>(k)) << k;
    for (int k = 3000 + fade; k < step; ++k)
    {
        ASSERT_EQ(s.output.left[k], static_cast<float>(k - 3000)) << k;
        ASSERT_EQ(s.output.right[k], -static_cast<float>(k - 3000)) << k;
    }
    EXPECT_EQ(s.engine.getLevel(), 1.0f);
}

TEST(EngineEvents, HalfPlaysAtHalfSpeedAndReAnchorsEveryEightSteps)
{
    EngineParams p = sixteenths();
    p.amounts[Effect::half] = 1.0f;
    const int halfFade = 384; // 8 ms
    Session s(rate, p, rampSignal(8 * step + 2000));
    s.run(8 * step + 2000);

    // From 12000 on the knob smoothing has settled on 1.
    for (int k = 12000; k < 8 * step; ++k)
        ASSERT_EQ(s.output.left[k], k / 2.0f) << k; // anchored at the first sample
    for (int j = 0; j < 2000; ++j)
    {
        const double oldHalf = (8 * step + j) / 2.0, newHalf = 8 * step + j / 2.0;
        const double expected = j < halfFade ? oldHalf + (newHalf - oldHalf) * j / halfFade : newHalf;
        ASSERT_NEAR(s.output.left[8 * step + j], expected, 0.01) << j;
        ASSERT_NEAR(s.output.right[8 * step + j], -expected, 0.01) << j;
    }
    EXPECT_EQ(s.engine.getLevel(), 0.0f);
    EXPECT_EQ(s.engine.getEventKind(), 0);
}

TEST(EngineEvents, EventKindIsReportedWhileActiveAndZeroWhileFadingOut)
{
    for (const EventKind kind : {EventKind::Repeat, EventKind::Reverse, EventKind::Stop, EventKind::Scratch})
    {
        SCOPED_TRACE(static_cast<int>(kind));
        int l = 0;
        const StepDecision decision = firstFiring(kind, l);
        ASSERT_GE(l, 0);

        EngineParams p = sixteenths();
        amountOf(p, kind) = 1.0f;
        Session s(rate, p,
                  testing_support::noiseSignal(static_cast<size_t>((l + decision.steps + 2) * step), 0.5f));
        s.run(static_cast<size_t>(l * step + 500));
        EXPECT_EQ(s.engine.getEventKind(), static_cast<int>(kind));
        EXPECT_EQ(s.engine.getLevel(), 1.0f);

        s.setParams(sixteenths()); // everything off: the next decision ends the event
        // It holds through its last step and no further.
        const auto end = static_cast<size_t>((l + decision.steps) * step);
        s.run(end - s.done);
        EXPECT_EQ(s.engine.getEventKind(), static_cast<int>(kind));
        s.run(10);
        EXPECT_EQ(s.engine.getEventKind(), 0);
        EXPECT_GT(s.engine.getLevel(), 0.0f); // fading out
        EXPECT_NE(std::memcmp(s.output.left.data() + end, s.input.left.data() + end, 10 * sizeof(float)), 0);

        s.run(fade);
        const size_t idleFrom = s.done;
        s.run(1000);
        EXPECT_EQ(std::memcmp(s.output.left.data() + idleFrom, s.input.left.data() + idleFrom,
                              1000 * sizeof(float)),
                  0);
    }
}

} // namespace
} // namespace jittle
