#include "DriveStage.h"

namespace jittle
{

void DriveStage::reset()
{
    mix = 0.0f;
    toneLeft = 0.0f;
    toneRight = 0.0f;
}

} // namespace jittle
