#pragma once

#include "SketchMode.h"

namespace jittle
{

// What the stages read for one sample besides their own amounts: where the sample lies in musical
// time, the sketch's current sixteenth and the gate the step pattern chose for the current step.
struct SampleInputs
{
    float beatPhase = 0.0f;    // 0..1 within the quarter note
    float stepPhase = 0.0f;    // 0..1 within the step
    double stepPosition = 0.0; // steps
    SketchMode sketchMode = SketchMode::time;
    float sketchAmount = 0.0f; // smoothed
    float sketchHeight = 0.0f; // of the sixteenth playing, 0..1
    float gateOpen = 1.0f;     // 0 on a step the gate closes
};

} // namespace jittle
