#pragma once

#include "Effect.h"
#include "OnePole.h"

namespace jittle
{

// The knob amounts the engine follows per sample: the effects below and the sketch. The replay
// events (REPEAT, REVERSE, STOP, SCRATCH) read their knobs only at step boundaries, so they need no
// smoothing and their entries here stay 0.
struct SmoothedAmounts
{
    static constexpr Effect smoothedEffects[] = {Effect::half,  Effect::gate,   Effect::pump, Effect::filter,
                                                 Effect::drive, Effect::liquid, Effect::pan};

    EffectAmounts effects;
    float sketch = 0.0f;

    float operator[](Effect effect) const { return effects[effect]; }

    void moveTowards(const EffectAmounts& targets, float sketchTarget, float coefficient)
    {
        for (const Effect effect : smoothedEffects)
            smoothTowards(effects[effect], targets[effect], coefficient);
        smoothTowards(sketch, sketchTarget, coefficient);
    }

    // True when every amount sits exactly on its target, where a further moveTowards changes nothing.
    bool onTargets(const EffectAmounts& targets, float sketchTarget) const
    {
        for (const Effect effect : smoothedEffects)
            if (effects[effect] != targets[effect])
                return false;
        return sketch == sketchTarget;
    }

    // Exactly zero, not merely small: the idle shortcut may only skip stages that would
    // leave the signal untouched.
    bool allZero() const
    {
        for (const Effect effect : smoothedEffects)
            if (effects[effect] != 0.0f)
                return false;
        return sketch == 0.0f;
    }
};

} // namespace jittle
