/*
 * Resets the drive stage to silence, and restarts both tone low-pass states together once either
 * is non-finite.
 */
#include "DriveStage.h"

#include <cmath>

namespace jittle
{

void DriveStage::reset()
{
    mix = 0.0f;
    toneLeft = 0.0f;
    toneRight = 0.0f;
}

void DriveStage::clearNonFiniteState()
{
    if (!std::isfinite(toneLeft) || !std::isfinite(toneRight))
    {
        toneLeft = 0.0f;
        toneRight = 0.0f;
    }
}

} // namespace jittle
