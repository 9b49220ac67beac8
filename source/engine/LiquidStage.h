#pragma once

#include "StereoRing.h"

#include <cstdint>

namespace jittle
{

// A flanger-like feedback delay of 0.45..5.65 ms sweeping once every eight steps, reading and feeding
// the engine's wetHistory.
// Wiring: seventh in the chain (after DRIVE), on every non-idle sample, with the smoothed LIQUID amount,
// the step position (steps, double), fadeLength, the sample rate, the engine's wetHistory and writePos.
// It writes wetHistory at writePos on every call (also while off), so the engine must not write it again
// for that sample. Mono calls pass R = L.
class LiquidStage
{
public:
    void reset() { mix = 0.0f; }

    void process(float& left, float& right, float liquidAmount, double stepPosition, int fadeLength,
                 double sampleRate, StereoRing& wetHistory, int64_t writePos);

    bool isIdle() const { return mix == 0.0f; }
    float getMix() const { return mix; }

    // Stored values are bounded so the feedback loop can never run away.
    static constexpr float storeLimit = 1.5f;

private:
    float mix = 0.0f;
};

} // namespace jittle
