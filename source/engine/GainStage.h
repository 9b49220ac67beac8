#pragma once

#include "SketchMode.h"

namespace jittle
{

// GATE, PUMP and the sketch's VOL mode folded into one smoothed gain.
// Wiring: fourth in the chain (after the buffer event), on every non-idle sample, with gateOpen from the
// step decision, the smoothed GATE, PUMP and sketch amounts, the beat phase, the sketch mode and height,
// and the engine's 2.5 ms gain coefficient. The engine may only go idle while isIdle() holds.
class GainStage
{
public:
    void reset() { duckGain = 1.0f; }

    void process(float& left, float& right, float gateOpen, float gateAmount, float pumpAmount,
                 float beatPhase, SketchMode sketchMode, float sketchAmount, float sketchHeight,
                 float gainCoefficient, float& level);

    // The smoothed gain has come back to exactly 1, so skipping the stage changes nothing.
    bool isIdle() const { return duckGain == 1.0f; }
    float getDuckGain() const { return duckGain; }

private:
    float duckGain = 1.0f;
};

} // namespace jittle
