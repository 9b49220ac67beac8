#pragma once

#include "OnePole.h"

namespace jittle
{

// The eight knob amounts the engine follows per sample (the replay events read their knobs
// only at step boundaries, so they need no smoothing).
struct SmoothedAmounts
{
    float half = 0.0f;
    float gate = 0.0f;
    float pump = 0.0f;
    float filter = 0.0f;
    float drive = 0.0f;
    float liquid = 0.0f;
    float pan = 0.0f;
    float sketch = 0.0f;

    void moveTowards(const SmoothedAmounts& target, float coefficient)
    {
        smoothTowards(half, target.half, coefficient);
        smoothTowards(gate, target.gate, coefficient);
        smoothTowards(pump, target.pump, coefficient);
        smoothTowards(filter, target.filter, coefficient);
        smoothTowards(drive, target.drive, coefficient);
        smoothTowards(liquid, target.liquid, coefficient);
        smoothTowards(pan, target.pan, coefficient);
        smoothTowards(sketch, target.sketch, coefficient);
    }

    // True when every amount sits exactly on its target, where a further moveTowards changes nothing.
    bool settledOn(const SmoothedAmounts& target) const
    {
        return half == target.half && gate == target.gate && pump == target.pump && filter == target.filter &&
               drive == target.drive && liquid == target.liquid && pan == target.pan &&
               sketch == target.sketch;
    }

    // Exactly zero, not merely small: the idle shortcut may only skip stages that would
    // leave the signal untouched.
    bool allZero() const
    {
        return half == 0.0f && gate == 0.0f && pump == 0.0f && filter == 0.0f && drive == 0.0f &&
               liquid == 0.0f && pan == 0.0f && sketch == 0.0f;
    }
};

} // namespace jittle
