#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <ostream>
#include <vector>

namespace ardour_tests
{
// One process call of the track as the log DSP before Jittle saw it: its length, the session's
// transport position in samples and in quarter notes (Ardour's beats and 1920 ticks a beat, read
// from the tempo map at that position), whether the transport rolled, and the tempo. A bounce runs
// the track while the transport stands still: its calls show their own lengths but the transport's
// position and state, not the positions the bounce hands the plug-in.
struct ProcessCall
{
    int samples = 0;
    juce::int64 position = 0;
    bool rolling = false;
    int beats = 0;
    int ticks = 0;
    int tempoMilli = 0; // quarter notes per minute times 1000

    bool operator==(const ProcessCall& other) const;
};

std::ostream& operator<<(std::ostream& stream, const ProcessCall& call);

// A pass's process calls, and the latencies Ardour compensated at the time: with them all 0 a
// processor's position is the transport's (Route::process_output_buffers adds the route's signal
// and output latency to the transport position it hands each processor).
struct ProcessLog
{
    std::vector<ProcessCall> calls;
    std::map<juce::String, juce::int64> latencies;

    // Reads the file the session script writes; false when a line is not a call.
    bool read(const juce::File& file);
};
} // namespace ardour_tests
