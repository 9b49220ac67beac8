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

// One amount per effect, found by the effect's name.
struct EffectAmounts
{
    float values[numEffects] = {};

    constexpr float& operator[](Effect effect) { return values[static_cast<int>(effect)]; }
    constexpr float operator[](Effect effect) const { return values[static_cast<int>(effect)]; }
};

} // namespace jittle
