#pragma once

#include "SketchMode.h"
#include "StepClock.h"

#include <cstdint>

namespace jittle
{

// The smoothed amounts the tail of the chain (gain, filter, drive, liquid, pan) reads.
struct TailAmounts
{
    float gate = 0.0f, pump = 0.0f, filter = 0.0f, drive = 0.0f, liquid = 0.0f, pan = 0.0f, sketch = 0.0f;
};

// What the tail reads for one sample: the signal as the stages before it left it, the clock and sketch
// values of that sample and, while they still move, the smoothed amounts.
struct TailSample
{
    float left = 0.0f, right = 0.0f;
    double stepPosition = 0.0;
    float beatPhase = 0.0f, stepPhase = 0.0f;
    float sketchHeight = 0.0f, gateOpen = 1.0f;
    TailAmounts amounts;
};

// The stretch path's words, one per idea:
// - steady: does not change over the run of samples in question (a stretch, a call), so it is read or
//   decided once before the loop: steady amounts, steady inputs, a steady mix, a steady event.
// - on targets: every smoothed amount has reached what the block asks for; amounts on their targets
//   stay steady to the end of the block.
// - same indices: the run lies in one sixteenth, so no step or sixteenth handler runs past its first
//   sample, and the sketch height and gate flag are steady over it.

// A stretch of samples whose tail inputs the engine records sample by sample and then runs stage by
// stage, each stage over the whole stretch with its state in registers. Fixed in size, so the audio
// thread never allocates for it; short, so the records stay in the first-level cache.
struct TailStretch
{
    static constexpr int length = 32;

    TailSample samples[length];
    int count = 0;
    int64_t firstPosition = 0; // writePos of samples[0]
    // The amounts were on their targets when the stretch began, so they are steady over all of it:
    // they are kept here once instead of in every sample.
    bool hasSteadyAmounts = false;
    TailAmounts steadyAmounts;
    // The stretch has the same indices throughout: samples[0]'s sketch height and gate flag are steady
    // over all of it, and the later samples leave theirs unrecorded.
    bool hasSteadyInputs = false;
};

} // namespace jittle
