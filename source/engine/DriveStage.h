#pragma once

namespace jittle
{

// tanh saturation whose strength decays through every step, darkened by a 9 kHz one-pole as it gets harder.
// Wiring: sixth in the chain (after FILTER), on every non-idle sample, with the smoothed DRIVE amount,
// the step phase, the engine's 9 kHz tone coefficient and fadeLength. Mono calls pass R = L.
class DriveStage
{
public:
    void reset();

    void process(float& left, float& right, float driveAmount, float stepPhase, float toneCoefficient,
                 int fadeLength, float& level);

    bool isIdle() const { return mix == 0.0f; }
    float getMix() const { return mix; }

private:
    float mix = 0.0f;
    float toneLeft = 0.0f, toneRight = 0.0f;
};

} // namespace jittle
