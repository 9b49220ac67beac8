#pragma once

#include "StepClock.h"

#include <cstdint>

namespace jittle
{

// Where the music starts when a transport starts before the song does.
//
// A DAW's export rolls in from before position 0 (how far follows its block size and latency) and
// hands over only silence there. A step decided in that roll-in would run on into bar 1 replaying the
// silence, and the smoothing, ramps and sweeps would stand elsewhere at 0 than in a start at 0: the
// music would depend on where the transport happened to start. So a transport started before 0 that
// has heard only silence starts afresh at position 0, exactly as a transport started there. A roll-in
// over real audio plays on as any start does: restarting under sound would click.
//
// Where 0 lies: at the first sample of a call whose reported position is 0 or after, the clock anchored
// on that position; else at the first sample the host's own sample count puts at or after 0, where that
// count agrees with the reported position (anchored on 0 exactly when 0 falls on that sample); else at the
// first sample the clock's running position puts at or after 0, keeping its position. A host that rounds its
// positions to its ticks and gives no usable sample count (JUCE's VST3 client turns a negative one into 0)
// can put that sample a few samples early; such hosts split their calls at 0 and report exactly 0 there, so a
// start found that way is taken again at the next call when it reports exactly 0 and only silence came in
// between.
class SongStart
{
public:
    static constexpr int noRestart = -1;

    void reset() { state = State::none; }

    struct Restart
    {
        int sample = noRestart; // the sample of the call where the music starts, or noRestart
        bool anchored = false;  // the clock takes `beat` there instead of keeping its own position
        double beat = 0.0;
    };

    // For a call whose clock has begun (started: the transport has just started): where, if anywhere,
    // the music starts afresh in it. hostSamplePosition: the host's position of the call's first sample
    // in samples (NaN: none). left and right (right may be null) are the call's input; a null left is
    // silence.
    Restart beginCall(const StepClock& clock, bool started, bool playing, double reportedPosition,
                      double hostSamplePosition, const float* left, const float* right, int numSamples);

    // Once the samples before it are done: the clock counts the rest of the call from the restart.
    static void moveClock(StepClock& clock, const Restart& restart, int numSamples);

private:
    enum class State
    {
        none,
        waiting,  // started before the song, only silence so far
        tentative // restarted inside the last call, only silence since
    };

    Restart find(const StepClock& clock, double reportedPosition, double hostSamplePosition,
                 const float* left, const float* right, int numSamples);
    static bool silent(const float* left, const float* right, int first, int count);
    // Where the host's sample count puts position 0 in the call: the first sample at or after it (-1 when
    // the host gives no usable count), and whether 0 falls exactly on that sample.
    struct SampleCountZero
    {
        int64_t sample = -1;
        bool onASample = false;
    };
    static SampleCountZero zeroBySampleCount(const StepClock& clock, double reportedPosition,
                                             double hostSamplePosition);

    State state = State::none;
};

} // namespace jittle
