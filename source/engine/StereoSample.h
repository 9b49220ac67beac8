#pragma once

namespace jittle
{

// One left and one right sample, as read back from the engine's history.
struct StereoSample
{
    float left, right;
};

} // namespace jittle
