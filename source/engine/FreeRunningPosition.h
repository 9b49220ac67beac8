#pragma once

#include <cstdint>

namespace jittle
{

// A position that runs on by itself, one sample at a time, in units (beats or steps) of a given
// length in samples. It counts samples since the last change of length and divides, instead of
// adding 1 / length every sample: the sum drifts in the last bits, which moves boundaries by a
// sample (a 6000-sample step would start at 6001) and keeps drifting over long runs.
class FreeRunningPosition
{
public:
    void reset()
    {
        origin = 0.0;
        count = 0;
        samplesPerUnit = 0.0;
    }

    // A new length continues from the current position.
    void setSamplesPerUnit(double samples)
    {
        if (samples == samplesPerUnit)
            return;
        origin = current();
        count = 0;
        samplesPerUnit = samples;
    }

    double current() const { return ahead(0); }

    // Where the position will be after `ahead` more advances, without moving it.
    double ahead(int64_t samples) const
    {
        const int64_t at = count + samples;
        return at == 0 ? origin : origin + static_cast<double>(at) / samplesPerUnit;
    }

    void advance() { ++count; }
    void advance(int64_t samples) { count += samples; }

private:
    double origin = 0.0;
    int64_t count = 0;
    double samplesPerUnit = 0.0;
};

} // namespace jittle
