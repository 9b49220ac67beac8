#pragma once

#include "Effect.h"
#include "RateChoices.h"
#include "SketchMode.h"

#include <cstdint>

namespace jittle
{

inline constexpr int numSketchSteps = 16;

// The per-block parameter snapshot the processor hands to the engine, in real parameter units.
struct EngineParams
{
    int32_t rateIndex = 1; // index into rateChoices: 1/8
    float freeStepMs = 125.0f;
    int32_t seed = 42;
    EffectAmounts amounts;
    float sketchAmount = 0.0f;
    SketchMode sketchMode = SketchMode::time;
    float sketchHeights[numSketchSteps] = {};
};

} // namespace jittle
