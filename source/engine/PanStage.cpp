#include "PanStage.h"

#include "MixRamp.h"

#include <cmath>

namespace jittle
{

void PanStage::process(float& left, float& right, float panAmount, double stepPosition, int fadeLength)
{
    rampMix(mix, panAmount > 0.0f, fadeLength);

    if (mix == 0.0f)
        return;

    constexpr double pi = 3.14159265358979323846;
    constexpr float quarterPi = 0.7853982f;
    constexpr float sqrtTwo = 1.4142135f;

    // pi/4 is the centre; the amount swings the angle towards 0 (left) and pi/2 (right).
    const float angle = (static_cast<float>(std::sin(pi * stepPosition)) * panAmount + 1.0f) * quarterPi;
    right *= (std::sin(angle) * sqrtTwo - 1.0f) * mix + 1.0f;
    left *= (std::cos(angle) * sqrtTwo - 1.0f) * mix + 1.0f;
}

} // namespace jittle
