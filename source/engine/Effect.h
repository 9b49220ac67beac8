#pragma once

namespace jittle
{

// The eleven effects, in the order hosts list their amounts.
enum class Effect : int
{
    half,
    repeat,
    reverse,
    stop,
    scratch,
    gate,
    pump,
    filter,
    drive,
    liquid,
    pan
};

inline constexpr int numEffects = 11;

// An amount (an effect's, or SKETCH's) above this is "on": its stage runs and its pattern decisions
// are drawn. At or below it the knob reads as off, so a value a host rounds near zero stays silent.
inline constexpr float onThreshold = 1.0e-4f;

constexpr bool isOn(float amount)
{
    return amount > onThreshold;
}

// One amount per effect, found by the effect's name.
struct EffectAmounts
{
    float values[numEffects] = {};

    constexpr float& operator[](Effect effect) { return values[static_cast<int>(effect)]; }
    constexpr float operator[](Effect effect) const { return values[static_cast<int>(effect)]; }
};

} // namespace jittle
