#pragma once

#include <cmath>

namespace jittle
{

// One-pole coefficient for a time constant in seconds: 1 - exp(-1 / (tau * rate)).
// The exponent is formed in double and narrowed before expf, as the engine's numbers assume.
inline float onePoleCoefficient(double tauSeconds, double sampleRate)
{
    return 1.0f - std::exp(static_cast<float>(-1.0 / (tauSeconds * sampleRate)));
}

// Moves value toward target by one one-pole step and snaps it there once within 1e-5.
// In float the step can round to nothing before the value gets that close (a rising 20 ms
// smoother at 48 kHz stalls about 3e-5 below 1), so an update that changes nothing also snaps.
inline void smoothTowards(float& value, float target, float coefficient)
{
    const float next = value + (target - value) * coefficient;
    value = (next == value || std::fabs(next - target) < 1.0e-5f) ? target : next;
}

} // namespace jittle
