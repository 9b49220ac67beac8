/*
 * Decides what happens at each step from the seed, the step's place in the 32-step cycle and the
 * effect amounts, with no state of its own. cyclePosition folds any step index into 0..31 and
 * seedWord spreads the seed; stepWord joins the two, and unit hashes the result to a value in [0,
 * 1) that is compared with thresholds. decideStep sets HALF's re-anchoring and the gate, lets a
 * running event count down, and otherwise tries STOP, SCRATCH, REVERSE and REPEAT in that order.
 * The first effect that fires is shaped by its variant helper. stepRequestFor builds the request
 * from the block's settings.
 */
#include "StepPattern.h"

#include <algorithm>
#include <cmath>

namespace jittle
{

namespace
{

constexpr uint32_t stepMultiplier = 0x85ebca6bu;

uint32_t stepWord(int l, uint32_t seedWordValue)
{
    return ((static_cast<uint32_t>(l) + 1u) * stepMultiplier) ^ seedWordValue;
}

// Halves a multi-step event until it fits within the length limit.
int shrink(int steps, double stepLength, double limit)
{
    // Halving keeps the event a power-of-two number of steps. With a step of 48000 samples and a
    // 132300-sample limit, 4 steps (192000) becomes 2 (96000), which fits. A single step is never
    // shrunk, even when it is longer than the limit.
    while (steps > 1 && steps * stepLength > limit)
        steps /= 2;
    return steps;
}

StepDecision started(EventKind kind, int steps, double first, double second)
{
    StepDecision d;
    d.action = EventAction::Start;
    d.kind = kind;
    d.steps = steps;
    d.first = first;
    d.second = second;
    return d;
}

StepDecision stopVariant(float u, double stepLength, double limit)
{
    const int steps = shrink(u < 0.5f ? 2 : 4, stepLength, limit);
    // For STOP, first is the event's length in samples, held to the limit when even one step is
    // longer.
    return started(EventKind::Stop, steps, std::min(steps * stepLength, limit), 0.0);
}

StepDecision scratchVariant(float u, double stepLength, double limit, double sampleRate)
{
    const int steps = shrink(u >= 0.6f ? 2 : 1, stepLength, limit);
    // The period is half a step when u is below 0.3 and a whole step otherwise, kept between 45 ms
    // and 500 ms of samples.
    const double period =
        std::clamp((u < 0.3f ? 0.5 : 1.0) * stepLength, 0.045 * sampleRate, 0.5 * sampleRate);
    return started(EventKind::Scratch, steps, period, 0.62 * period);
}

StepDecision reverseVariant(float u, double stepLength, double limit)
{
    return started(EventKind::Reverse, shrink(u >= 0.5f ? 2 : 1, stepLength, limit), 1.0, 0.0);
}

StepDecision repeatVariant(float u, double stepLength, double limit, int fadeLength)
{
    struct Variant
    {
        int steps;
        double loopFraction;
    };
    constexpr Variant variants[] = {{1, 0.5}, {2, 0.5}, {2, 0.25}, {4, 1.0}};
    // u below 1 maps to entries 0..3; the min keeps an index of 3 or more on the last entry.
    const Variant& v = variants[std::min(static_cast<int>(u * 4.0f), 3)];

    const int steps = shrink(v.steps, stepLength, limit);
    double loop = stepLength * v.loopFraction;
    // A shrunk event also halves its loop. The loop never drops below three fade lengths, for
    // example 384 samples with a fade of 128.
    if (steps < v.steps)
        loop *= 0.5;
    return started(EventKind::Repeat, steps, std::max(loop, 3.0 * fadeLength), 0.0);
}

} // namespace

float unit(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // The top 24 bits fit a float exactly, so the scaling gives a value in [0, 1).
    return static_cast<float>(x >> 8) * 5.9604645e-8f;
}

int cyclePosition(int64_t stepIndex)
{
    // The second remainder makes negative indices positive: -1 % 32 is -1, and (-1 + 32) % 32 is
    // 31.
    return static_cast<int>((stepIndex % 32 + 32) % 32);
}

uint32_t seedWord(int32_t seed)
{
    return static_cast<uint32_t>(seed) * 0x9e3779b1u;
}

float variantSelector(int l, uint32_t seedWordValue)
{
    return unit(stepWord(l, seedWordValue) ^ 0x9030153eu);
}

float gateValue(int l, uint32_t seedWordValue)
{
    // Taking l % 16 makes the gate pattern repeat every 16 steps, while the variants use the full
    // 32-step cycle.
    return unit(stepWord(l % 16, seedWordValue) ^ 0x159571a8u);
}

StepDecision decideStep(const StepRequest& request)
{
    const int l = cyclePosition(request.stepIndex);
    const uint32_t s = seedWord(request.seed);

    StepDecision decision;
    decision.reanchorHalf = request.halfOn && request.halfActive && l % 8 == 0;
    // The first step of every 16 is always open.
    if (request.gateOn && l % 16 != 0)
        decision.gateOpen = gateValue(l, s) < 0.58f ? 1.0f : 0.0f;

    // When stepsLeft is 1, the running event ends with this step, and a fresh decision is made
    // below.
    if (request.eventActive && request.stepsLeft - 1 > 0)
    {
        decision.action = EventAction::Continue;
        decision.steps = request.stepsLeft - 1;
        return decision;
    }

    const uint32_t b = stepWord(l, s);
    const double limit = 3.0 * request.sampleRate; // events stay within 3 seconds
    const double length = request.stepLength;
    const float u = variantSelector(l, s);
    auto fires = [b](float amount, float probability, uint32_t salt)
    { return isOn(amount) && amount * probability > unit(b ^ salt); };

    StepDecision event;
    if (fires(request.stop, 0.55f, 0x85655c6au))
        event = stopVariant(u, length, limit);
    else if (fires(request.scratch, 0.8f, 0x48180a9fu))
        event = scratchVariant(u, length, limit, request.sampleRate);
    else if (fires(request.reverse, 0.85f, 0x0acab8d4u))
        event = reverseVariant(u, length, limit);
    else if (fires(request.repeat, 0.9f, 0xcd7d6709u))
        event = repeatVariant(u, length, limit, request.fadeLength);
    else
        return decision; // nothing fires: End

    // A started event keeps the HALF and gate results worked out for this step.
    event.reanchorHalf = decision.reanchorHalf;
    event.gateOpen = decision.gateOpen;
    return event;
}

StepRequest stepRequestFor(const BlockSettings& block, int32_t seed, int64_t stepIndex, double stepLength,
                           double sampleRate, int fadeLength)
{
    StepRequest request;
    request.stepIndex = stepIndex;
    request.stepLength = stepLength;
    request.seed = seed;
    request.repeat = block.amounts[Effect::repeat];
    request.reverse = block.amounts[Effect::reverse];
    request.stop = block.amounts[Effect::stop];
    request.scratch = block.amounts[Effect::scratch];
    request.halfOn = isOn(block.amounts[Effect::half]);
    request.gateOn = isOn(block.amounts[Effect::gate]);
    request.sampleRate = sampleRate;
    request.fadeLength = fadeLength;
    return request;
}

} // namespace jittle
