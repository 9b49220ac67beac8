#pragma once

#include "SketchMode.h"

namespace jittle
{

// A resonant low-pass that sweeps down through every step (and, in the sketch's FILTER mode, closes with
// the drawn height), faded in and out over fadeLength.
// Wiring: fifth in the chain (after the gain stage), on every non-idle sample, with the smoothed FILTER
// and sketch amounts, the step phase, the sketch mode and height, the engine's 4 ms cutoff coefficient,
// fadeLength and the sample rate. The engine may only go idle while isIdle() holds.
class FilterStage
{
public:
    void reset();

    void process(float& left, float& right, float filterAmount, float stepPhase, SketchMode sketchMode,
                 float sketchAmount, float sketchHeight, float cutoffCoefficient, int fadeLength,
                 double sampleRate, float& level);

    bool isIdle() const { return mix == 0.0f; }

    float getMix() const { return mix; }
    float getCutoffPosition() const { return cutoffPosition; } // 1 fully open, 0 fully closed
    float getG() const { return g; }                           // tan(pi fc / rate)
    float getK() const { return k; }                           // damping, 1 / Q

private:
    struct SvfState
    {
        float s1 = 0.0f, s2 = 0.0f;
    };

    float lowpass(SvfState& state, float x) const;
    void recomputeCoefficients(double sampleRate);

    static constexpr int recomputeInterval = 8;

    float cutoffPosition = 1.0f;
    float mix = 0.0f;
    SvfState leftState, rightState;
    float g = 0.0f;
    float k = 1.0f;
    int countdown = 0;
};

} // namespace jittle
