#include "StepClock.h"

#include "RateChoices.h"

#include <algorithm>
#include <cmath>

namespace jittle
{

namespace
{

// Song positions thousands of years away are nonsense from the host; holding them here
// keeps every index well inside int64 and every phase finite.
constexpr double ppqLimit = 1.0e12;

} // namespace

double StepClock::usableTempo(double bpm)
{
    const double typed = std::round(bpm * tempoSteps) / tempoSteps;
    const double atLeast30 = typed > 30.0 ? typed : 30.0; // NaN fails the test and becomes 30
    return std::min(atLeast30, 300.0);
}

void StepClock::reset()
{
    keepsOwnPosition = false;
    freeBeatPosition.reset();
    freeStepPosition.reset();
    lastStepIndex = none;
    lastSixteenthIndex = none;
    lastPlaying = false;
    hostOrigin = 0.0;
    hostOffset = 0;
    lastBlockLength = 0;
    hostBpm = 0.0;
}

bool StepClock::beginBlock(double bpm, int32_t rateIndex, float freeStepMs, double sampleRate, bool isPlaying,
                           double ppqPosition, double hostSamplePosition, int numSamples)
{
    const bool started = isPlaying && !lastPlaying;
    // A fresh start has its free steps at 0, wherever the stopped clock left them.
    if (started)
        freeStepPosition.reset();

    const double tempo = usableTempo(bpm);
    beatsPerSample = tempo / (sampleRate * 60.0);
    const int r = std::clamp(rateIndex, 0, freeRateIndex);
    freeRate = r == freeRateIndex;

    if (freeRate)
    {
        const double ms = freeStepMs > 10.0f ? static_cast<double>(freeStepMs) : 10.0;
        stepLength = ms * 0.001 * sampleRate;
    }
    else
    {
        stepBeats = rateChoices[r].quarterNotesPerStep;
        stepsPerBeat = 1.0 / stepBeats;
        stepLength = std::max(stepBeats / beatsPerSample, 0.01 * sampleRate);
    }
    sixteenthLength = 0.25 / beatsPerSample;

    freeBeatPosition.setSamplesPerUnit(sampleRate * 60.0 / tempo);
    if (freeRate)
        freeStepPosition.setSamplesPerUnit(stepLength);

    playing = isPlaying;
    if (playing)
    {
        const double ppq = std::isfinite(ppqPosition) ? std::clamp(ppqPosition, -ppqLimit, ppqLimit) : 0.0;
        followHost(ppq, hostSamplePosition, bpm, started);
    }
    lastBlockLength = playing ? std::max(numSamples, 0) : 0;

    if (playing == lastPlaying)
        return false;
    // Switching between host and free clock re-arms detection so both fire on the next sample.
    lastPlaying = playing;
    lastStepIndex = none;
    lastSixteenthIndex = none;
    return playing;
}

void StepClock::followHost(double reportedPpq, double hostSamplePosition, double bpm, bool started)
{
    // NaN never equals itself, so a host without a usable tempo is followed block by block. Tempos that
    // differ only beyond a ten-thousandth are the same tempo.
    const double tempo = std::round(bpm * tempoSteps) / tempoSteps;
    const bool tempoChanged = !(tempo == hostBpm);
    hostBpm = tempo;
    if (started || tempoChanged || lastBlockLength == 0)
    {
        takeHostPosition(reportedPpq, hostSamplePosition);
        // From the song's start the clock counts on by itself, as it does from the music's start after a
        // silent roll-in (SongStart): both then form the same positions whatever the host's arithmetic.
        if (started && hostOrigin == 0.0)
            keepsOwnPosition = true;
        return;
    }

    hostOffset += lastBlockLength;
    const double disagreement = std::abs(reportedPpq - getBlockPosition());
    if (disagreement > hostRoundingTolerance)
    {
        takeHostPosition(reportedPpq, hostSamplePosition);
    }
    else if (disagreement > exactAgreement(reportedPpq))
    {
        keepsOwnPosition = true;
    }
    else if (!keepsOwnPosition)
    {
        hostOrigin = reportedPpq;
        hostOffset = 0;
    }
}

void StepClock::takeHostPosition(double reportedPpq, double hostSamplePosition)
{
    hostOrigin = reportedPpq;
    hostOffset = 0;
    keepsOwnPosition = false;
    if (!std::isfinite(hostSamplePosition))
        return;
    const double fromSamples = hostSamplePosition * beatsPerSample;
    const double disagreement = std::abs(fromSamples - reportedPpq);
    if (disagreement > exactAgreement(reportedPpq) && disagreement <= hostRoundingTolerance)
    {
        hostOrigin = fromSamples;
        keepsOwnPosition = true; // its position strays from its own sample count
    }
}

bool StepClock::indicesSteadyOver(int first, int count) const
{
    const double firstBeat = beatPositionAt(first, 0);
    const double lastBeat = beatPositionAt(first + count - 1, count - 1);
    return floorToInt64(stepPositionAt(firstBeat, 0)) == floorToInt64(stepPositionAt(lastBeat, count - 1)) &&
           floorToInt64(firstBeat) == floorToInt64(lastBeat) &&
           floorToInt64(firstBeat * 4.0) == floorToInt64(lastBeat * 4.0);
}

int StepClock::firstSampleAtOrAfter(double beat, int count) const
{
    // Positions only move forward within a call: the first at or after `beat` splits the call in two.
    int below = -1, atOrAfter = count;
    while (atOrAfter - below > 1)
    {
        const int middle = below + (atOrAfter - below) / 2;
        if (beatPositionAt(middle, 0) >= beat)
            atOrAfter = middle;
        else
            below = middle;
    }
    return atOrAfter;
}

void StepClock::restartAt(int sampleInBlock, int blockLength, double beat)
{
    hostOrigin = beat;
    hostOffset = -sampleInBlock;
    keepsOwnPosition = true;
    restartAt(sampleInBlock, blockLength);
}

void StepClock::restartAt(int sampleInBlock, int blockLength)
{
    // The same sums as before, counted from the restart: hostOffset + i stays the sample's distance from
    // the origin.
    hostOffset += sampleInBlock;
    lastBlockLength = blockLength - sampleInBlock;
    lastStepIndex = none;
    lastSixteenthIndex = none;
    freeStepPosition.reset();
    if (freeRate)
        freeStepPosition.setSamplesPerUnit(stepLength);
}

ClockTick StepClock::skip(int count)
{
    ClockTick first = tick(0);
    if (count <= 1)
        return first;
    // The free positions count samples, so jumping over the middle of the run is exact.
    const int middle = count - 2;
    if (!playing)
        freeBeatPosition.advance(middle);
    if (freeRate)
        freeStepPosition.advance(middle);
    ClockTick last = tick(count - 1);
    last.newStep = first.newStep || last.stepIndex != first.stepIndex;
    last.newSixteenth = first.newSixteenth || last.sixteenthIndex != first.sixteenthIndex;
    return last;
}

} // namespace jittle
