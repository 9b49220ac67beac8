#pragma once

namespace jittle
{

// The RATE choices in the order projects and presets store their index: a note value the steps
// follow on the host's beat, or FREE, where steps run on their own length in milliseconds.
struct RateChoice
{
    const char* name;
    double quarterNotesPerStep; // 0 for FREE
};

inline constexpr RateChoice rateChoices[] = {{"1/4", 1.0}, {"1/8", 0.5}, {"1/16", 0.25}, {"1/32", 0.125},
                                             {"1/2", 2.0}, {"1/1", 4.0}, {"FREE", 0.0}};
inline constexpr int numRateChoices = static_cast<int>(sizeof(rateChoices) / sizeof(rateChoices[0]));
inline constexpr int freeRateIndex = numRateChoices - 1;

} // namespace jittle
