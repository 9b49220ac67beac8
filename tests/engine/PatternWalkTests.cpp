/*
 * Checks that PatternWalk, fed only the parameters and the host's tempo and position, decides
 * every step as EffectEngine does while it plays. paramsFor turns one WalkCase row into
 * EngineParams with a fixed sketch. The first test runs the engine on silence and the walk side by
 * side in 64-sample blocks from the same host positions, and after each block compares the sketch
 * step and, in blocks where a step started, the gate, the replay event and the HALF anchor. The
 * second test checks how the walk lays out sixteenths and FREE steps across a pre-roll into the
 * song start.
 */
#include "EngineTestHelpers.h"
#include "pattern/PatternWalk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace jittle
{
namespace
{

struct WalkCase
{
    const char* name;
    int32_t seed;
    int32_t rate;
    float freeMs;
    double bpm;
    double ppq;
    float repeat, reverse, stop, scratch, gate, half;
    double seconds;
    bool shrunkToOneStep; // every multi-step variant is longer than 3 seconds here
};

EngineParams paramsFor(const WalkCase& c)
{
    EngineParams p;
    p.seed = c.seed;
    p.rateIndex = c.rate;
    p.freeStepMs = c.freeMs;
    p.amounts[Effect::repeat] = c.repeat;
    p.amounts[Effect::reverse] = c.reverse;
    p.amounts[Effect::stop] = c.stop;
    p.amounts[Effect::scratch] = c.scratch;
    p.amounts[Effect::gate] = c.gate;
    p.amounts[Effect::half] = c.half;
    p.sketchAmount = 0.5f;
    // 5 and 16 share no factor, so each height from 0 to 15 fifteenths is used once, in a shuffled
    // order: k = 1 gives 5/15, k = 4 gives 4/15.
    for (int k = 0; k < 16; ++k)
        p.sketchHeights[k] = static_cast<float>((k * 5) % 16) / 15.0f;
    return p;
}

// The engine itself, run on silence in blocks of 64, is the reference: after each block its sketch step,
// gate, replay event and HALF anchor must be what the walk says the sixteenth and step in that block
// decided.
TEST(PatternWalk, DecidesEveryStepAsTheEngineDoes)
{
    const WalkCase cases[] = {
        {"all four, 1/16", 42, 2, 125.0f, 120.0, 0.0, 1.0f, 0.6f, 0.5f, 0.5f, 0.7f, 0.0f, 8.0, false},
        {"FREE 90 ms", 7, 6, 90.0f, 100.0, 3.0, 0.4f, 0.0f, 1.0f, 0.7f, 1.0f, 0.0f, 6.0, false},
        {"pre-roll 1/8", 1234, 1, 125.0f, 137.0, -3.5, 0.5f, 1.0f, 0.0f, 0.0f, 0.8f, 1.0f, 6.0, false},
        {"1/32 fast", 9999, 3, 125.0f, 172.0, 6.25, 0.3f, 0.0f, 0.2f, 1.0f, 0.0f, 0.6f, 4.0, false},
        {"1/2 slow, shrunk", 3, 4, 125.0f, 50.0, 0.0, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f, 20.0, true},
        {"host above 300 BPM", 77, 2, 125.0f, 420.0, 1.0, 0.9f, 0.5f, 0.3f, 0.3f, 0.5f, 0.5f, 3.0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const EngineParams params = paramsFor(c);
        EffectEngine engine;
        engine.prepare(48000.0);
        engine.setParams(params);
        PatternWalk walk(params, 48000.0);

        testing_support::Host host;
        host.bpm = c.bpm;
        host.ppqStart = c.ppq;
        host.playing = true;
        const size_t total = static_cast<size_t>(c.seconds * 48000.0);
        std::vector<float> left(64), right(64);
        size_t checkedSteps = 0, started = 0, held = 0, closed = 0, anchors = 0;
        for (size_t start = 0; start < total; start += 64)
        {
            std::fill(left.begin(), left.end(), 0.0f);
            std::fill(right.begin(), right.end(), 0.0f);
            engine.process(left.data(), right.data(), 64, c.bpm, host.ppqAt(start), true);
            const size_t before = walk.getSteps().size();
            walk.advance(64, c.bpm, host.ppqAt(start), true);
            // A block starts at most one step, so the last recorded step is the only one to
            // compare.
            ASSERT_LE(walk.getSteps().size(), before + 1);
            // The sketch step is compared after every block, whether or not a step started in it.
            ASSERT_EQ(engine.getSketchStep(), walk.getSixteenths().back().sketchStep);
            // Blocks with no new step leave the engine's step decisions as they were.
            if (walk.getSteps().size() == before)
                continue;

            const WalkedStep& step = walk.getSteps().back();
            const StepDecision& d = step.decision;
            ++checkedSteps;
            EXPECT_GE(step.firstSample, static_cast<int64_t>(start));
            EXPECT_EQ(engine.getGateOpen(), d.gateOpen) << step.stepIndex;
            closed += d.gateOpen == 0.0f ? 1 : 0;
            const auto& events = engine.getEvents();
            EXPECT_EQ(events.isActive(), d.action != EventAction::End) << step.stepIndex;
            if (d.action == EventAction::Start)
            {
                ++started;
                EXPECT_EQ(events.getCurrent().start, step.firstSample) << step.stepIndex;
                EXPECT_EQ(events.getCurrent().kind, d.kind);
                EXPECT_EQ(events.getCurrent().first, d.first);
                EXPECT_EQ(events.getCurrent().second, d.second);
                EXPECT_EQ(events.getStepsLeft(), d.steps);
                if (c.shrunkToOneStep)
                {
                    EXPECT_EQ(d.steps, 1);
                }
            }
            else if (d.action == EventAction::Continue)
            {
                ++held;
                // A held event began at an earlier step, so its start lies before this step's
                // first sample.
                EXPECT_LT(events.getCurrent().start, step.firstSample) << step.stepIndex;
                EXPECT_EQ(events.getStepsLeft(), d.steps);
            }
            if (c.half > 0.0f)
            {
                anchors += step.halfAnchor ? 1 : 0;
                // The engine's HALF event starts on this step's first sample exactly when the walk
                // marks the step as an anchor.
                EXPECT_EQ(engine.getHalf().getEvent().start == step.firstSample, step.halfAnchor)
                    << step.stepIndex;
            }
        }
        EXPECT_GT(checkedSteps, 6u);
        EXPECT_GT(started, 2u);
        // In the shrunk case every event lasts one step and ends before the next, so nothing is
        // ever held; every other case must hold at least once.
        EXPECT_EQ(held > 0u, !c.shrunkToOneStep);
        if (c.gate > 0.0f)
        {
            EXPECT_GT(closed, 0u);
        }
        if (c.half > 0.0f)
        {
            EXPECT_GT(anchors, 1u);
        }
    }
}

TEST(PatternWalk, SixteenthsPlayTheSketchFromTheBeatPosition)
{
    // A pre-roll at -0.3 quarter notes lies in sixteenth -2, which plays height 14; FREE steps do
    // not change the sketch's sixteenths. The pre-roll is silent, so the song starts afresh at 0
    // (sample 7200) and the FREE steps count from there.
    EngineParams params;
    // Rate index 6 is FREE here, so steps follow freeStepMs while the sixteenths still follow the
    // beat.
    params.rateIndex = 6;
    params.freeStepMs = 77.0f;
    for (int k = 0; k < 16; ++k)
        params.sketchHeights[k] = static_cast<float>(k) / 16.0f;
    PatternWalk walk(params, 48000.0);
    walk.advance(48000, 120.0, -0.3, true); // 2 quarter notes
    const auto& sixteenths = walk.getSixteenths();
    // 48000 samples at 120 BPM run from beat -0.3 to 1.7, that is from sixteenth -1.2 to 6.8, so
    // sixteenths -2 to 6 each start or lie in the block.
    ASSERT_EQ(sixteenths.size(), 9u); // -2 .. 6
    EXPECT_EQ(sixteenths[0].sixteenthIndex, -2);
    // Sixteenth -2 wraps to sketch step 14 of 16, and with heights of k / 16 it plays 14 / 16.
    EXPECT_EQ(sixteenths[0].sketchStep, 14);
    EXPECT_EQ(sixteenths[0].height, 14.0f / 16.0f);
    EXPECT_EQ(sixteenths[2].sketchStep, 0);
    EXPECT_NEAR(static_cast<double>(sixteenths[2].firstSample), 7200.0, 1.0); // 0.3 beats of 24000 samples
    // 77 ms is 3696 samples: steps at 0 and 3696 in the pre-roll, then 12 from 7200 (7200 + 11 x
    // 3696 = 47856 is the last below 48000), 14 in all.
    ASSERT_EQ(walk.getSteps().size(), 14u); // FREE: one step every 3696 samples, from 0 and from 7200
    EXPECT_EQ(walk.getSteps()[1].firstSample, 3696);
    EXPECT_EQ(walk.getSteps()[2].firstSample, 7200);
    EXPECT_EQ(walk.getSteps()[3].firstSample, 7200 + 3696);
}

} // namespace
} // namespace jittle
