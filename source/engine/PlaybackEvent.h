#pragma once

#include <cstdint>

namespace jittle
{

// What a replay of the input history does; the values are what the editor is told.
enum class EventKind : int
{
    None = 0,
    Repeat = 1,
    Reverse = 2,
    Stop = 3,
    Scratch = 4,
    Half = 5
};

// One replay of the input history. Positions use the same numbering as the engine's writePos.
struct PlaybackEvent
{
    EventKind kind = EventKind::None;
    int64_t start = 0;   // writePos when the event started; playback is measured from here
    double first = 1.0;  // REPEAT: loop length; STOP: duration; SCRATCH: period (samples)
    double second = 0.0; // SCRATCH: depth (samples)
};

} // namespace jittle
