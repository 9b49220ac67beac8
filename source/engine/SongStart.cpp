/*
 * Tracks the song's start while the host plays through a pre-roll, so the step clock can be
 * restarted where beat 0 falls. beginCall sets the state when playback starts and clears it when
 * playback stops, then find steps a three-state machine: waiting for the zero, tentative after an
 * estimated restart, or none. The zero comes from the host's sample count when that agrees with
 * its beat position, and otherwise from the clock. Any sound before the zero abandons the wait,
 * and moveClock applies the Restart that find returns.
 */
#include "SongStart.h"

#include <algorithm>
#include <cmath>

namespace jittle
{

// A missing left channel counts as silent, and the right channel is checked only when it is given.
bool SongStart::silent(const float* left, const float* right, int first, int count)
{
    if (left == nullptr)
        return true;
    for (int i = first; i < first + count; ++i)
        if (left[i] != 0.0f || (right != nullptr && right[i] != 0.0f))
            return false;
    return true;
}

SongStart::SampleCountZero SongStart::zeroBySampleCount(const StepClock& clock, double reportedPosition,
                                                        double hostSamplePosition)
{
    // The sample count is used only when it is finite and matches the reported beat position
    // within the clock's rounding tolerance.
    if (!std::isfinite(hostSamplePosition) || std::abs(hostSamplePosition * clock.getBeatsPerSample() -
                                                       reportedPosition) > StepClock::hostRoundingTolerance)
        return {};
    // A count a hair off a whole sample (one formed from seconds) is that sample; a 0 between two samples
    // is reached at the later one.
    const double samplesToZero = -hostSamplePosition;
    const double whole = std::round(samplesToZero);
    // For example, a position of -100.0000001 gives sample 100 exactly on a sample, while -99.5
    // gives ceil 100, not on a sample.
    if (std::abs(samplesToZero - whole) < 1.0e-6)
        return {static_cast<int64_t>(whole), true};
    return {static_cast<int64_t>(std::ceil(samplesToZero)), false};
}

SongStart::Restart SongStart::beginCall(const StepClock& clock, bool started, bool playing,
                                        double reportedPosition, double hostSamplePosition, const float* left,
                                        const float* right, int numSamples)
{
    // If the clock's first sample lies before beat 0, playback began in a pre-roll, so the zero is
    // awaited.
    if (started)
        state = clock.beatPositionOf(0) < 0.0 ? State::waiting : State::none;
    if (!playing)
    {
        state = State::none;
        return {};
    }
    return find(clock, reportedPosition, hostSamplePosition, left, right, numSamples);
}

void SongStart::moveClock(StepClock& clock, const Restart& restart, int numSamples)
{
    if (restart.anchored)
        clock.restartAt(restart.sample, numSamples, restart.beat);
    else
        clock.restartAt(restart.sample, numSamples);
}

SongStart::Restart SongStart::find(const StepClock& clock, double reportedPosition, double hostSamplePosition,
                                   const float* left, const float* right, int numSamples)
{
    switch (state)
    {
    case State::none:
        return {};

    case State::tentative:
    {
        // Taken again at the host's own 0 when it differs from where the clock put it.
        state = State::none;
        if (reportedPosition == 0.0 && clock.beatPositionOf(0) != 0.0)
            return {0, true, 0.0};
        return {};
    }

    case State::waiting:
    {
        // The host is already at or past the zero, so the restart is at the block's first sample,
        // anchored to the reported beat.
        if (reportedPosition >= 0.0)
        {
            state = State::none;
            return {0, true, reportedPosition};
        }
        const SampleCountZero byCount = zeroBySampleCount(clock, reportedPosition, hostSamplePosition);
        const int start = byCount.sample >= 0
                              ? static_cast<int>(std::min<int64_t>(byCount.sample, numSamples))
                              : clock.firstSampleAtOrAfter(0.0, numSamples);
        // Sound before the zero means the pre-roll carries material, so the wait ends with no
        // restart.
        if (!silent(left, right, 0, start))
        {
            state = State::none;
            return {};
        }
        // The zero lies beyond this block, so the state stays waiting.
        if (start == numSamples)
            return {};
        if (byCount.sample >= 0)
        {
            // Exact: nothing to take again.
            state = State::none;
            return {start, byCount.onASample, 0.0};
        }
        // A zero estimated by the clock stays tentative only if the rest of the block is silent,
        // so the next call can take it again at the host's 0.
        state = silent(left, right, start, numSamples - start) ? State::tentative : State::none;
        return {start, false, 0.0};
    }
    }
    return {};
}

} // namespace jittle
