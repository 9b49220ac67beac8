#pragma once

#include "FastMath.h"
#include "FreeRunningPosition.h"

#include <cmath>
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
//
// While the host plays, the clock runs on from the last point where it took the host's position
// (that position + samples since x beats per sample, formed from that point) and compares each
// block's reported position with its own:
// - equal to within rounding of the arithmetic (a host reporting exact positions): it takes the
//   host's value, so such hosts drive it exactly as a per-block position would; unless the host has
//   been seen rounding since then, when such a report is a tick that happens to fall on the running
//   position, and taking it would only change the arithmetic with the block layout;
// - off by no more than hostRoundingTolerance (a host rounding to its tick grid): it keeps its own,
//   so step boundaries stay on the true grid whatever the block layout;
// - further off (a loop, a locate, a scrub), after a tempo change or at the transport start: it takes
//   the host's position. There a rounded position is off by up to half a tick; when the host's
//   position in samples gives a position within the tolerance of it, the tempo has evidently been
//   constant and that one is taken instead.
// From the song's start (a transport start at position 0, or the music's start after a silent roll-in,
// see SongStart) it keeps its own position while reports agree, exact or not: the positions after 0 are
// then the same whatever the host reported before.
//
// The tempo is taken to a ten-thousandth of a BPM: one session's tempo reaches the plug-in as a 32-bit
// float from LV2 hosts and as a double from VST3 hosts (Ardour's 97.3 is 97.30000305 and
// 97.3000002614), and must play the same in both; a tempo typed with up to four decimals is exactly
// what it was.
class StepClock
{
public:
    static constexpr int64_t none = std::numeric_limits<int64_t>::min();

    // Quarter notes. A 480-per-quarter tick: it covers rounding to the nearest tick (up to half a
    // tick) and truncating to it (up to a whole one) on 480, 960 and 1920 grids, the common DAW
    // resolutions; about 1 ms at 120 BPM (4 ms at 30, 0.4 ms at 300), so no real jump is mistaken
    // for rounding.
    static constexpr double hostRoundingTolerance = 1.0 / 480.0;

    // Positions closer than this are the same position formed by different arithmetic: far below a
    // sample at any tempo and rate, far above the few units in the last place that separate them.
    static double exactAgreement(double ppq) { return 1.0e-9 + std::abs(ppq) * 1.0e-14; }

    static constexpr double noSamplePosition = std::numeric_limits<double>::quiet_NaN();

    // Tempos are taken to 1 / tempoSteps BPM.
    static constexpr double tempoSteps = 10000.0;

    void reset();

    // Once per process call. hostSamplePosition is the host's position of the first sample in
    // samples, NaN when it gives none; numSamples the length of the call (0: unknown, so the clock
    // takes the host's position every block). Returns true when the host has just started playing.
    bool beginBlock(double bpm, int32_t rateIndex, float freeStepMs, double sampleRate, bool playing,
                    double ppqPosition, double hostSamplePosition = noSamplePosition, int numSamples = 0);

    // The position of sample i of the current call; advances the free-running positions. Inline: it runs
    // per sample inside the engine's loop.
    ClockTick tick(int sampleInBlock);

    // True when samples first..first+count-1 of the current call all lie in one step, one quarter note
    // and one sixteenth. Positions only move forward within a call, so the ends tell. Then tick() of
    // the first and tickWithin() of the others give what count calls of tick() would.
    bool indicesSteadyOver(int first, int count) const;
    // A sample after the one tick() last saw, in the same step, quarter note and sixteenth: no floors,
    // no boundary.
    ClockTick tickWithin(int sampleInBlock);

    // Runs over samples 0..count-1 of the block at once, leaving the clock exactly as count calls of
    // tick() would. Returns the last sample's tick, with newStep / newSixteenth set when any sample of
    // the run started a new step / sixteenth (positions only move forward within a block).
    ClockTick skip(int count);

    // The beat position of sample i of the current call while the host plays (no free-running position
    // moves).
    double beatPositionOf(int sampleInBlock) const { return beatPositionAt(sampleInBlock, 0); }
    // The first of samples 0..count-1 of the current call at or after beat position `beat` while the host
    // plays, or count when none is.
    int firstSampleAtOrAfter(double beat, int count) const;
    // The song starts afresh at sample i of the current call: the rest of the call is counted from there
    // (tick(0) is that sample), both detections fire on it, and FREE steps start from 0 as at a transport
    // start. Its position is what the clock has for it, or `beat` exactly when anchored, from where the
    // clock counts on by itself while reports agree with it.
    void restartAt(int sampleInBlock, int blockLength);
    void restartAt(int sampleInBlock, int blockLength, double beat);

    // The host's sample count as the clock takes it: NaN (none) for a count of 0 at a position before the
    // song's start, which is JUCE's VST3 client turning a negative count into 0, not a position.
    static double usableSampleCount(double ppqPosition, double hostSamplePosition)
    {
        return hostSamplePosition == 0.0 && ppqPosition < 0.0 ? noSamplePosition : hostSamplePosition;
    }

    // The tempo as the clock takes it: to a ten-thousandth, clamped to 30..300 BPM (a NaN gives 30).
    static double usableTempo(double bpm);

    double getStepLength() const { return stepLength; }
    double getBeatsPerSample() const { return beatsPerSample; }
    double getSixteenthLength() const { return sixteenthLength; }
    // Song position of the first sample of the current call while the host plays.
    double getBlockPosition() const { return static_cast<double>(hostOffset) * beatsPerSample + hostOrigin; }

private:
    // Beat and step position of sample i of the call, `ahead` samples after the next one tick() takes.
    double beatPositionAt(int sampleInBlock, int64_t ahead) const
    {
        return playing ? static_cast<double>(hostOffset + sampleInBlock) * beatsPerSample + hostOrigin
                       : freeBeatPosition.ahead(ahead);
    }
    double stepPositionAt(double beatPosition, int64_t ahead) const
    {
        return freeRate ? freeStepPosition.ahead(ahead) : beatPosition * stepsPerBeat;
    }

    // Sample i's beat and step positions, moving the free-running positions on by one sample.
    ClockTick positionsOf(int sampleInBlock);

    void followHost(double reportedPpq, double hostSamplePosition, double bpm, bool started);
    void takeHostPosition(double reportedPpq, double hostSamplePosition);

    FreeRunningPosition freeBeatPosition, freeStepPosition;
    int64_t lastStepIndex = none;
    int64_t lastSixteenthIndex = none;
    bool lastPlaying = false;

    double beatsPerSample = 0.0;
    double stepBeats = 0.25;
    double stepsPerBeat = 4.0; // 1 / stepBeats, exact: every step length is a power of two in beats
    double stepLength = 1.0;
    double sixteenthLength = 1.0;
    // The host clock: where it last took the host's position, and the samples from there to the first
    // sample of the current call.
    double hostOrigin = 0.0;
    int64_t hostOffset = 0;
    int lastBlockLength = 0; // of the previous playing call; 0 when it was not playing or is unknown
    // Reports that agree with the running position are not taken: one since then strayed within the
    // tolerance (the host rounds), or the clock counts from the song's start itself.
    bool keepsOwnPosition = false;
    double hostBpm = 0.0; // the tempo the host reported with it
    bool playing = false;
    bool freeRate = false;
    // The floors of the last tick() as doubles, for tickWithin().
    double stepFloor = 0.0, beatFloor = 0.0;
};

inline ClockTick StepClock::tick(int sampleInBlock)
{
    ClockTick t = positionsOf(sampleInBlock);
    t.stepIndex = floorToInt64(t.stepPosition);
    stepFloor = static_cast<double>(t.stepIndex);
    beatFloor = static_cast<double>(floorToInt64(t.beatPosition));
    t.stepPhase = static_cast<float>(t.stepPosition - stepFloor);
    t.beatPhase = static_cast<float>(t.beatPosition - beatFloor);
    t.sixteenthIndex = floorToInt64(t.beatPosition * 4.0);

    t.newStep = t.stepIndex != lastStepIndex;
    lastStepIndex = t.stepIndex;
    t.newSixteenth = t.sixteenthIndex != lastSixteenthIndex;
    lastSixteenthIndex = t.sixteenthIndex;
    return t;
}

inline ClockTick StepClock::positionsOf(int sampleInBlock)
{
    ClockTick t;
    t.beatPosition = beatPositionAt(sampleInBlock, 0);
    t.stepPosition = stepPositionAt(t.beatPosition, 0);
    if (!playing)
        freeBeatPosition.advance();
    if (freeRate)
        freeStepPosition.advance();
    return t;
}

inline ClockTick StepClock::tickWithin(int sampleInBlock)
{
    ClockTick t = positionsOf(sampleInBlock);
    t.stepIndex = lastStepIndex;
    t.sixteenthIndex = lastSixteenthIndex;
    t.stepPhase = static_cast<float>(t.stepPosition - stepFloor);
    t.beatPhase = static_cast<float>(t.beatPosition - beatFloor);
    return t;
}

} // namespace jittle
