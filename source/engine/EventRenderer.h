#pragma once

#include "FastMath.h"
#include "PlaybackEvent.h"
#include "StereoHistory.h"
#include "StereoSample.h"

#include <algorithm>
#include <cstdint>

namespace jittle
{

// Linear blend from `from` (t = 0) to `to` (t = 1).
inline StereoSample blend(StereoSample from, StereoSample to, float t)
{
    return {from.left + (to.left - from.left) * t, from.right + (to.right - from.right) * t};
}

namespace eventRendering
{

// Loops the slice that followed the event's start; its first pass is the live input being recorded.
inline StereoSample renderRepeat(const PlaybackEvent& event, double e, const StereoHistory& history,
                                 int64_t writePos, int fadeLength)
{
    const double d = remainderOfCount(e, event.first);
    const StereoSample loop = history.readFrom(event.start, d, writePos);
    if (e < event.first || d >= fadeLength)
        return loop;
    // At each jump back, fade from the audio that would have followed the loop end.
    const StereoSample continuation = history.readFrom(event.start, event.first + d, writePos);
    return blend(continuation, loop, static_cast<float>(d / fadeLength));
}

// A tape stop: speed falls linearly from 1 to 0 over the duration, fading out over its last 28 %.
inline StereoSample renderStop(const PlaybackEvent& event, double e, const StereoHistory& history,
                               int64_t writePos)
{
    const double d = std::min(e, event.first);
    const double progress = d / event.first;
    const StereoSample s = history.readFrom(event.start, d - d * d / (2.0 * event.first), writePos);
    const auto gain = static_cast<float>(progress < 0.72 ? 1.0 : std::max(0.0, (1.0 - progress) / 0.28));
    return {s.left * gain, s.right * gain};
}

inline StereoSample renderReverse(const PlaybackEvent& event, double e, const StereoHistory& history,
                                  int64_t writePos)
{
    return history.readFrom(event.start, -e, writePos);
}

inline StereoSample renderScratch(const PlaybackEvent& event, double e, const StereoHistory& history,
                                  int64_t writePos)
{
    const double pullBack = (0.5 - 0.5 * cosOfTurns(e / event.first)) * event.second;
    return history.readFrom(event.start, -pullBack, writePos);
}

// HALF: the input at half speed from where it was anchored.
inline StereoSample renderHalf(const PlaybackEvent& event, double e, const StereoHistory& history,
                               int64_t writePos)
{
    return history.readFrom(event.start, 0.5 * e, writePos);
}

} // namespace eventRendering

// One output sample of an event at the current writePos, read back from the input history. Inline: the
// event and HALF players call it per sample.
inline StereoSample renderEvent(const PlaybackEvent& event, const StereoHistory& inputHistory,
                                int64_t writePos, int fadeLength)
{
    const auto e = static_cast<double>(writePos - event.start);
    switch (event.kind)
    {
    case EventKind::Repeat:
        return eventRendering::renderRepeat(event, e, inputHistory, writePos, fadeLength);
    case EventKind::Reverse:
        return eventRendering::renderReverse(event, e, inputHistory, writePos);
    case EventKind::Stop:
        return eventRendering::renderStop(event, e, inputHistory, writePos);
    case EventKind::Scratch:
        return eventRendering::renderScratch(event, e, inputHistory, writePos);
    case EventKind::Half:
        return eventRendering::renderHalf(event, e, inputHistory, writePos);
    case EventKind::None:
        break;
    }
    return inputHistory.readClamped(static_cast<double>(writePos), writePos);
}

// renderEvent() for a replay event whose kind is known in advance (REPEAT, REVERSE, STOP or SCRATCH): a run
// of samples of one event names its kind once instead of switching on it every sample.
template <EventKind kind>
inline StereoSample renderReplayOf(const PlaybackEvent& event, const StereoHistory& inputHistory,
                                   int64_t writePos, int fadeLength)
{
    static_assert(kind == EventKind::Repeat || kind == EventKind::Reverse || kind == EventKind::Stop ||
                  kind == EventKind::Scratch);
    const auto e = static_cast<double>(writePos - event.start);
    if constexpr (kind == EventKind::Repeat)
        return eventRendering::renderRepeat(event, e, inputHistory, writePos, fadeLength);
    else if constexpr (kind == EventKind::Reverse)
        return eventRendering::renderReverse(event, e, inputHistory, writePos);
    else if constexpr (kind == EventKind::Stop)
        return eventRendering::renderStop(event, e, inputHistory, writePos);
    else
        return eventRendering::renderScratch(event, e, inputHistory, writePos);
}

} // namespace jittle
