#pragma once

#include "FastMath.h"
#include "FreeRunningPosition.h"

#include <cstdint>
#include <limits>

namespace jittle
{

// Where one sample lies in musical time.
struct ClockTick
{
    double beatPosition = 0.0; // quarter notes
    double stepPosition = 0.0; // steps
    float beatPhase = 0.0f;    // 0..1 within the quarter note
    float stepPhase = 0.0f;    // 0..1 within the step
    int64_t stepIndex = 0;
    int64_t sixteenthIndex = 0;
    bool newStep = false;      // first sample of a step index other than the last one seen
    bool newSixteenth = false; // likewise for the sixteenth index
};

// The engine's step and sixteenth clock: the host's position while it plays, a free-running
// beat position otherwise; in FREE rate mode steps run on their own length whatever the host does.
class StepClock
{
public:
    static constexpr int64_t none = std::numeric_limits<int64_t>::min();
    static constexpr int freeRateIndex = 6;

    void reset();

    // Once per process call. Returns true when the host has just started playing, which must
    // cut the running replay event.
    bool beginBlock(double bpm, int32_t rateIndex, float freeStepMs, double sampleRate, bool playing,
                    double ppqPosition);

    // The position of sample i of the current call; advances the free-running positions. Inline: it runs
    // per sample inside the engine's loop.
    ClockTick tick(int sampleInBlock);

    // Runs over samples 0..count-1 of the block at once, leaving the clock exactly as count calls of
    // tick() would. Returns the last sample's tick, with newStep / newSixteenth set when any sample of
    // the run started a new step / sixteenth (positions only move forward within a block).
    ClockTick skip(int count);

    double getBeatsPerSample() const { return beatsPerSample; }
    double getStepLength() const { return stepLength; }
    double getSixteenthLength() const { return sixteenthLength; }
    int64_t getLastStepIndex() const { return lastStepIndex; }
    int64_t getLastSixteenthIndex() const { return lastSixteenthIndex; }

private:
    FreeRunningPosition freeBeatPosition, freeStepPosition;
    int64_t lastStepIndex = none;
    int64_t lastSixteenthIndex = none;
    bool lastPlaying = false;

    double beatsPerSample = 0.0;
    double stepBeats = 0.25;
    double stepsPerBeat = 4.0; // 1 / stepBeats, exact: every step length is a power of two in beats
    double stepLength = 1.0;
    double sixteenthLength = 1.0;
    double ppq = 0.0;
    bool playing = false;
    bool freeRate = false;
};

inline ClockTick StepClock::tick(int sampleInBlock)
{
    ClockTick t;
    if (playing)
    {
        t.beatPosition = sampleInBlock * beatsPerSample + ppq;
    }
    else
    {
        t.beatPosition = freeBeatPosition.current();
        freeBeatPosition.advance();
    }

    if (freeRate)
    {
        t.stepPosition = freeStepPosition.current();
        freeStepPosition.advance();
    }
    else
    {
        t.stepPosition = t.beatPosition * stepsPerBeat;
    }

    t.stepIndex = floorToInt64(t.stepPosition);
    t.stepPhase = static_cast<float>(t.stepPosition - static_cast<double>(t.stepIndex));
    t.beatPhase = static_cast<float>(t.beatPosition - static_cast<double>(floorToInt64(t.beatPosition)));
    t.sixteenthIndex = floorToInt64(t.beatPosition * 4.0);

    t.newStep = t.stepIndex != lastStepIndex;
    lastStepIndex = t.stepIndex;
    t.newSixteenth = t.sixteenthIndex != lastSixteenthIndex;
    lastSixteenthIndex = t.sixteenthIndex;
    return t;
}

} // namespace jittle
