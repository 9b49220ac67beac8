#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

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

EngineParams only(Effect effect)
{
    EngineParams p;
    p.rateIndex = 2;
    p.amounts[effect] = 1.0f;
    return p;
}

// Where a tape stop that began at sample `start` and lasts `length` samples reads at sample n; on the
// ramp input, what it plays there (full gain until 72 % of the way).
double stopReads(size_t n, size_t start, double length)
{
    const double d = static_cast<double>(n - start);
    return static_cast<double>(start) + d - d * d / (2.0 * length);
}

// The gain GATE applies at sample n of a noise session: output over input.
float gainAt(const Session& s, size_t n)
{
    return s.output.left[n] / s.input.left[n];
}

TEST(EngineTransport, StartingPlaybackReDecidesAtTheHostPositionAndCutsTheRunningEvent)
{
    Session s(rate, stopAndGate(), testing_support::noiseSignal(6 * step, 0.5f));
    s.run(step + 1000); // host stopped: the free clock is in step 1
    ASSERT_EQ(s.engine.getEventKind(), static_cast<int>(EventKind::Stop));
    for (size_t n = step + 900; n < step + 1000; ++n)
        ASSERT_LT(std::fabs(s.output.left[n]), 1e-3f) << n; // the gate has closed the step

    // Without the transport change the two-step stop holds the next step too: it reads on from step
    // 1, where a stop starting afresh at position 2 would start from the live input.
    Session held(rate, only(Effect::stop), testing_support::rampSignal(3 * step));
    held.run(3 * step);
    for (const size_t n : {size_t{step + 500}, size_t{2 * step + 1000}})
        EXPECT_NEAR(held.output.left[n], stopReads(n, step, 2.0 * step), 0.01) << n;

    s.locate(8.1, true); // step 32 (cycle position 0), sixteenth 32
    const size_t start = s.done;
    s.run(1);
    EXPECT_EQ(s.engine.getSketchStep(), 0); // sixteenth 32, the first of its bar
    EXPECT_EQ(s.engine.getEventKind(), 0);  // the stop is over
    EXPECT_GT(s.engine.getLevel(), 0.9f);   // and fading out, not cut off
    // Once it has faded the input comes through untouched for the rest of the step: the gate was
    // decided open for the new position on its first sample, and nothing holds steps.
    s.run(3000);
    for (size_t n = start + fade; n < s.done; ++n)
        ASSERT_EQ(s.output.left[n], s.input.left[n]) << n;
}

TEST(EngineTransport, LoopJumpBackDecidesAsOnTheFirstPassUnlessAnEventStillHoldsSteps)
{
    Session s(rate, only(Effect::stop), testing_support::rampSignal(12 * step));
    s.locate(0.5, true); // first pass from step 2: a stop over steps 2..5, nothing at 6 and 7
    s.run(6 * step);
    for (const size_t n : {size_t{fade}, size_t{step}, size_t{2 * step + step / 2}})
        EXPECT_NEAR(s.output.left[n], stopReads(n, 0, 4.0 * step), 0.01) << n;
    ASSERT_EQ(s.engine.getEventKind(), 0);

    s.locate(0.5, true); // the host loops from step 7 back to step 2
    const size_t firstJump = s.done;
    s.run(1);
    EXPECT_EQ(s.engine.getSketchStep(), 2); // step and sixteenth 2
    EXPECT_EQ(s.engine.getEventKind(), static_cast<int>(EventKind::Stop));
    s.run(step + step / 2 - 1); // into step 3
    // Decided afresh, as the first time: the same four-step stop from the jump on.
    for (const size_t n : {firstJump + fade, firstJump + step, s.done - 1})
        EXPECT_NEAR(s.output.left[n], stopReads(n, firstJump, 4.0 * step), 0.01) << n;

    s.locate(0.5, true); // and back to step 2 while the stop still holds steps
    const size_t secondJump = s.done;
    s.run(2 * step);
    // It continues, reading on from where it began, through the two steps it still holds.
    for (const size_t n : {secondJump + 100, secondJump + step})
        EXPECT_NEAR(s.output.left[n], stopReads(n, firstJump, 4.0 * step), 0.01) << n;
    EXPECT_EQ(s.engine.getEventKind(), static_cast<int>(EventKind::Stop));

    // The gate is decided at every step, the jumps' first samples too: open at position 4, closed at 2.
    Session g(rate, only(Effect::gate), testing_support::noiseSignal(4 * step, 0.5f));
    g.locate(1.0, true);
    g.run(step / 2);
    for (size_t n = 0; n < g.done; ++n)
        ASSERT_EQ(g.output.left[n], g.input.left[n]) << n;
    g.locate(0.5, true);
    g.run(2000);
    for (size_t n = g.done - 100; n < g.done; ++n)
        ASSERT_LT(gainAt(g, n), 0.01f) << n; // 1 less the GATE amount, still rising from 0
}

TEST(EngineTransport, PreRollPositionsDecideByTheirCyclePosition)
{
    struct Row
    {
        double ppq;
        int64_t stepIndex;
        bool open;
    };
    // Steps -31 and 1 are cycle position 1 (closed), -32 is 0 (open), -30 is 2 (closed),
    // -1 is 31 (the gate value of 15: open).
    const Row rows[] = {
        {-7.75, -31, false}, {0.25, 1, false}, {-8.0, -32, true}, {-7.5, -30, false}, {-0.25, -1, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.ppq);
        Session s(rate, only(Effect::gate), testing_support::noiseSignal(2000, 0.5f));
        s.locate(row.ppq, true);
        s.run(1);
        // A "1/16" step is a sixteenth: the step output names its place in the bar.
        EXPECT_EQ(s.engine.getSketchStep(), ((row.stepIndex % 16) + 16) % 16);
        s.run(1999);
        // Open, the input passes untouched; closed, the gain falls with the GATE amount as it rises.
        if (row.open)
            EXPECT_EQ(s.output.left, s.input.left);
        else
            EXPECT_LT(gainAt(s, 1999), 0.2f);
    }
}

} // namespace
} // namespace jittle
