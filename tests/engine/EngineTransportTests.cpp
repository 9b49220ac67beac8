#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

namespace jittle
{
namespace
{

using testing_support::Session;

// 48 kHz, 120 BPM, "1/16": 6000-sample steps, a quarter note is four steps. With seed 42 and STOP
// alone at full, cycle position 1 starts a two-step stop, position 2 a four-step stop, and
// positions 0, 6 and 7 start nothing. With GATE on, positions 1 and 2 are closed and 0 open.
constexpr double rate = 48000.0;
constexpr int step = 6000;
constexpr int fade = 144;

EngineParams stopAndGate()
{
    EngineParams p;
    p.rateIndex = 2;
    p.amounts[Effect::stop] = 1.0f;
    p.amounts[Effect::gate] = 1.0f;
    return p;
}

TEST(EngineTransport, StartingPlaybackReDecidesAtTheHostPositionAndCutsTheRunningEvent)
{
    Session s(rate, stopAndGate(), testing_support::noiseSignal(6 * step, 0.5f));
    s.run(step + 1000); // host stopped: the free clock is in step 1
    const EventPlayer& events = s.engine.getEvents();
    ASSERT_TRUE(events.isActive());
    ASSERT_EQ(events.getCurrent().kind, EventKind::Stop);
    ASSERT_EQ(events.getStepsLeft(), 2);
    ASSERT_EQ(s.engine.getGateOpen(), 0.0f);

    Session stillStopped = s; // without the transport change the stop holds the next step too
    stillStopped.run(step);
    EXPECT_TRUE(stillStopped.engine.getEvents().isActive());
    EXPECT_EQ(stillStopped.engine.getEvents().getStepsLeft(), 1);

    s.locate(8.1, true); // step 32 (cycle position 0), sixteenth 32
    s.run(1);
    EXPECT_EQ(s.engine.getSketchStep(), 0);  // sixteenth 32, the first of its bar
    EXPECT_EQ(s.engine.getGateOpen(), 1.0f); // decided for the new position on its first sample
    EXPECT_FALSE(events.isActive());
    EXPECT_EQ(events.getStepsLeft(), 0);
    EXPECT_EQ(s.engine.getEventKind(), 0);
    EXPECT_GT(events.getMix(), 0.0f); // fading out, not cut off
    s.run(fade);
    EXPECT_TRUE(events.isIdle());
}

TEST(EngineTransport, LoopJumpBackDecidesAsOnTheFirstPassUnlessAnEventStillHoldsSteps)
{
    Session s(rate, stopAndGate(), testing_support::noiseSignal(12 * step, 0.5f));
    const EventPlayer& events = s.engine.getEvents();
    s.locate(0.5, true); // first pass from step 2: a stop over steps 2..5, nothing at 6 and 7
    s.run(1);
    const PlaybackEvent firstPass = events.getCurrent();
    ASSERT_TRUE(events.isActive());
    EXPECT_EQ(firstPass.kind, EventKind::Stop);
    EXPECT_EQ(firstPass.start, 0);
    EXPECT_EQ(firstPass.first, 4.0 * step);
    s.run(6 * step - 1);
    ASSERT_FALSE(events.isActive());

    s.locate(0.5, true); // the host loops from step 7 back to step 2
    s.run(1);
    EXPECT_EQ(s.engine.getSketchStep(), 2); // step and sixteenth 2
    ASSERT_TRUE(events.isActive());
    EXPECT_EQ(events.getCurrent().start,
              static_cast<int64_t>(s.done) - 1); // decided afresh, as the first time
    EXPECT_EQ(events.getCurrent().kind, firstPass.kind);
    EXPECT_EQ(events.getCurrent().first, firstPass.first);
    EXPECT_EQ(events.getStepsLeft(), 4);
    const int64_t secondStart = events.getCurrent().start;

    s.run(step + step / 2); // into step 3
    s.locate(0.5, true);    // and back to step 2 while the stop still holds steps
    s.run(1);
    EXPECT_EQ(events.getCurrent().start, secondStart); // it continues
    EXPECT_EQ(events.getStepsLeft(), 2);
    EXPECT_EQ(s.engine.getGateOpen(), 0.0f); // the gate is decided at every step
}

TEST(EngineTransport, PreRollPositionsDecideByTheirCyclePosition)
{
    struct Row
    {
        double ppq;
        int64_t stepIndex;
        float gateOpen;
    };
    // Steps -31 and 1 are cycle position 1 (closed), -32 is 0 (open), -30 is 2 (closed),
    // -1 is 31 (the gate value of 15: open).
    const Row rows[] = {
        {-7.75, -31, 0.0f}, {0.25, 1, 0.0f}, {-8.0, -32, 1.0f}, {-7.5, -30, 0.0f}, {-0.25, -1, 1.0f}};
    for (const Row& row : rows)
    {
        Session s(rate, stopAndGate(), testing_support::noiseSignal(16, 0.5f));
        s.locate(row.ppq, true);
        s.run(1);
        // A "1/16" step is a sixteenth: the step output names its place in the bar.
        EXPECT_EQ(s.engine.getSketchStep(), ((row.stepIndex % 16) + 16) % 16) << row.ppq;
        EXPECT_EQ(s.engine.getGateOpen(), row.gateOpen) << row.ppq;
    }
}

} // namespace
} // namespace jittle
