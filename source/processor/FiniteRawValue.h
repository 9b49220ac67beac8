#pragma once

#include <atomic>
#include <cmath>

// A parameter's raw value as the audio callback reads it. A value that is not finite (a host's NaN
// automation sets one straight through) never gets past it: the last finite value read stands, at
// first the value the parameter had when the handle was taken, its default.
class FiniteRawValue
{
public:
    FiniteRawValue() = default;

    explicit FiniteRawValue(const std::atomic<float>* sourceToRead) : source(sourceToRead)
    {
        const float initial = source->load();
        lastFinite = std::isfinite(initial) ? initial : 0.0f;
    }

    float read() noexcept
    {
        const float value = source->load(std::memory_order_relaxed);
        if (std::isfinite(value))
            lastFinite = value;
        return lastFinite;
    }

private:
    const std::atomic<float>* source = nullptr;
    float lastFinite = 0.0f;
};
