#pragma once

#include "engine/BlockSettings.h"
#include "engine/EngineParams.h"
#include "engine/EventPlayer.h"
#include "engine/SketchModulation.h"
#include "engine/SongStart.h"
#include "engine/StepClock.h"
#include "engine/StepPattern.h"

#include <cstdint>
#include <vector>

namespace jittle
{

// One step as the engine decides it at the step's first sample.
struct WalkedStep
{
    int64_t stepIndex = 0;
    int64_t firstSample = 0; // counted from the first sample walked
    StepDecision decision;
    bool halfAnchor = false; // HALF plays from the live input again from this sample on
};

// One sixteenth of the sketch: which of the sixteen heights it plays.
struct WalkedSixteenth
{
    int64_t sixteenthIndex = 0;
    int64_t firstSample = 0;
    int sketchStep = 0; // 0..15
    float height = 0.0f;
};

// The decisions a render makes with fixed settings, worked out ahead of any audio by the engine's
// own clock, step pattern, event bookkeeping and sketch stepping: feed it the host blocks the render
// would get (as EffectEngine::process gets them) and read what every step and sixteenth decided.
// For tools, not for the audio thread: it collects the steps in growing vectors, so it lives outside
// the engine, in a library of its own that the plug-in never links (a packaging test looks for it in
// the built binaries).
class PatternWalk
{
public:
    PatternWalk(const EngineParams& params, double sampleRate);

    // hostSamplePosition: the host's position of the block's first sample in samples (NaN: none). left
    // and right (right may be null) are the block's input; a null left walks silence, as the decisions
    // depend on it only where a transport starts before the song (see SongStart).
    void advance(int numSamples, double bpm, double ppqPosition, bool playing,
                 double hostSamplePosition = StepClock::noSamplePosition, const float* left = nullptr,
                 const float* right = nullptr);

    const std::vector<WalkedStep>& getSteps() const { return steps; }
    const std::vector<WalkedSixteenth>& getSixteenths() const { return sixteenths; }

private:
    // Samples 0..count-1 of what the clock counts as the current block.
    void walk(int count);

    EngineParams params;
    BlockSettings block;
    double sampleRate;
    int fadeLength;
    StepClock clock;
    SongStart songStart;
    EventPlayer events;
    SketchModulation sketch;
    int64_t position = 0;
    int64_t halfStart = 0; // where HALF last started from nothing: the first sample, or the song's start
    std::vector<WalkedStep> steps;
    std::vector<WalkedSixteenth> sixteenths;
};

} // namespace jittle
