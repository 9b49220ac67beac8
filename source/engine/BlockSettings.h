#pragma once

#include "EngineParams.h"
#include "SmoothedAmounts.h"

namespace jittle
{

// What one process call takes from the parameter snapshot, clamped into range.
struct BlockSettings
{
    SmoothedAmounts targets; // targets of the eight smoothed amounts
    float repeat = 0.0f;
    float reverse = 0.0f;
    float stop = 0.0f;
    float scratch = 0.0f;
    int sketchMode = 0; // 0 TIME, 1 VOL, 2 FILTER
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
    block.targets.half = clampUnit(params.half);
    block.targets.gate = clampUnit(params.gate);
    block.targets.pump = clampUnit(params.pump);
    block.targets.filter = clampUnit(params.filter);
    block.targets.drive = clampUnit(params.drive);
    block.targets.liquid = clampUnit(params.liquid);
    block.targets.pan = clampUnit(params.pan);
    block.targets.sketch = clampUnit(params.sketchAmount);
    block.repeat = clampUnit(params.repeat);
    block.reverse = clampUnit(params.reverse);
    block.stop = clampUnit(params.stop);
    block.scratch = clampUnit(params.scratch);
    block.sketchMode = params.sketchMode < 0 ? 0 : (params.sketchMode > 2 ? 2 : params.sketchMode);

    const float all[] = {block.targets.half,  block.repeat,         block.reverse,      block.stop,
                         block.scratch,       block.targets.gate,   block.targets.pump, block.targets.filter,
                         block.targets.drive, block.targets.liquid, block.targets.pan,  block.targets.sketch};
    for (const float amount : all)
        block.anyActive = block.anyActive || amount > 1.0e-4f;
    return block;
}

} // namespace jittle
