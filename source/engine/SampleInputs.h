#pragma once

#include "SketchMode.h"
#include "StepClock.h"

namespace jittle
{

// What the stages read for one sample besides their own amounts: where the sample lies in musical
// time, the sketch's current sixteenth and the gate the step pattern chose for the current step.
// The tick is referred to rather than copied: its fields are then read where a stage uses them, and
// need not be kept aside across the calls (pow, the history reads) that come before.
struct SampleInputs
{
    const ClockTick& tick;
    SketchMode sketchMode = SketchMode::time;
    float sketchAmount = 0.0f; // smoothed
    float sketchHeight = 0.0f; // of the sixteenth playing, 0..1
    float gateOpen = 1.0f;     // 0 on a step the gate closes
};

} // namespace jittle
