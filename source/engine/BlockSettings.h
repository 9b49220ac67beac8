#pragma once

#include "EngineParams.h"
#include "SketchMode.h"

namespace jittle
{

// What one process call takes from the parameter snapshot, clamped into range.
struct BlockSettings
{
    EffectAmounts amounts; // targets of the smoothed amounts; the replay amounts as they are
    float sketch = 0.0f;
    SketchMode sketchMode = SketchMode::time;
    bool anyActive = false;

    static BlockSettings fromParams(const EngineParams& params);
};

// Clamps to 0..1; a NaN reads as 0 so that a broken value switches an effect off.
inline float clampUnit(float value)
{
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

inline BlockSettings BlockSettings::fromParams(const EngineParams& params)
{
    BlockSettings block;
    for (int i = 0; i < numEffects; ++i)
        block.amounts.values[i] = clampUnit(params.amounts.values[i]);
    block.sketch = clampUnit(params.sketchAmount);
    block.sketchMode = params.sketchMode;

    for (const float amount : block.amounts.values)
        block.anyActive = block.anyActive || isOn(amount);
    block.anyActive = block.anyActive || isOn(block.sketch);
    return block;
}

} // namespace jittle
