#pragma once

#include "BlockSettings.h"
#include "PlaybackEvent.h"

#include <cstdint>

namespace jittle
{

// The seeded pattern: what happens at each step is a pure function of the seed, the step's place in
// a 32-step cycle and the effect amounts, so the same bars always get the same decisions.

// lowbias32 hash of x mapped to [0, 1) with 24 bits, exactly.
float unit(uint32_t x);

// The step's place in the 32-step cycle, 0..31 also for negative step indices.
int cyclePosition(int64_t stepIndex);

uint32_t seedWord(int32_t seed);

// The value that picks each effect's variant in a step, shared by the four effects.
float variantSelector(int cyclePosition, uint32_t seedWord);

// The value that decides whether GATE closes a step (it closes at 0.58 and above).
float gateValue(int cyclePosition, uint32_t seedWord);

struct StepRequest
{
    int64_t stepIndex = 0;
    double stepLength = 1.0; // samples
    int32_t seed = 0;
    float repeat = 0.0f, reverse = 0.0f, stop = 0.0f, scratch = 0.0f; // clamped amounts
    bool halfOn = false;
    bool gateOn = false;
    // Engine state the decision depends on.
    bool eventActive = false;
    int stepsLeft = 0;
    bool halfActive = false;
    double sampleRate = 44100.0;
    int fadeLength = 128;
};

enum class EventAction
{
    Continue, // the running event holds this step too
    Start,    // a new event starts now
    End       // nothing fires: any running event fades out
};

struct StepDecision
{
    bool reanchorHalf = false;
    float gateOpen = 1.0f;
    EventAction action = EventAction::End;
    int steps = 0; // Continue: steps still left; Start: the new event's length in steps
    EventKind kind = EventKind::None;
    double first = 1.0;
    double second = 0.0;
};

StepDecision decideStep(const StepRequest& request);

// The request for one step from the block's clamped settings; the caller fills in the engine state
// (event active, steps left, HALF active).
StepRequest stepRequestFor(const BlockSettings& block, int32_t seed, int64_t stepIndex, double stepLength,
                           double sampleRate, int fadeLength);

} // namespace jittle
