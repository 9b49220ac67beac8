#pragma once

#include "OnePole.h"

#include <algorithm>
#include <cmath>

namespace jittle
{

// What every stage needs to know about the rate it runs at: worked out once when the engine is
// prepared, so no stage recomputes it per sample.
struct StageContext
{
    double sampleRate = 44100.0;
    int fadeLength = 128;            // 3 ms: every stage's on/off ramp and the replay crossfades
    int halfFadeLength = 256;        // 8 ms: HALF's re-anchoring crossfade
    float knobCoefficient = 0.01f;   // 20 ms smoothing of the knob amounts
    float gainCoefficient = 0.01f;   // 2.5 ms smoothing of the gain stage
    float cutoffCoefficient = 0.01f; // 4 ms smoothing of the filter's cutoff
    float toneCoefficient = 0.5f;    // the drive's 9 kHz darkening low-pass

    static int fadeLengthFor(double sampleRate) { return std::max(16, static_cast<int>(0.003 * sampleRate)); }

    static StageContext forRate(double sampleRate)
    {
        StageContext context;
        context.sampleRate = sampleRate;
        context.fadeLength = fadeLengthFor(sampleRate);
        context.halfFadeLength = std::max(32, static_cast<int>(0.008 * sampleRate));
        context.knobCoefficient = onePoleCoefficient(0.02, sampleRate);
        context.gainCoefficient = onePoleCoefficient(0.0025, sampleRate);
        context.cutoffCoefficient = onePoleCoefficient(0.004, sampleRate);
        context.toneCoefficient =
            1.0f - std::exp(static_cast<float>(-56548.66776461622 / sampleRate)); // 9 kHz
        return context;
    }
};

} // namespace jittle
