#include "EffectEngine.h"

#include "OnePole.h"

#include <algorithm>
#include <cmath>

namespace jittle
{

void EffectEngine::prepare(double newSampleRate)
{
    const double rate = (newSampleRate > 1000.0 && std::isfinite(newSampleRate)) ? newSampleRate : 44100.0;
    if (inputHistory.isAllocated() && std::abs(rate - sampleRate) < 0.5)
        return;

    sampleRate = rate;
    inputHistory.allocate(8 + static_cast<int64_t>(8.0 * sampleRate));
    wetHistory.allocate(8 + static_cast<int64_t>(0.03 * sampleRate));

    fadeLength = std::max(16, static_cast<int>(0.003 * sampleRate));
    halfFadeLength = std::max(32, static_cast<int>(0.008 * sampleRate));
    knobCoefficient = onePoleCoefficient(0.02, sampleRate);
    gainCoefficient = onePoleCoefficient(0.0025, sampleRate);
    cutoffCoefficient = onePoleCoefficient(0.004, sampleRate);
    toneCoefficient = 1.0f - std::exp(static_cast<float>(-56548.66776461622 / sampleRate)); // 9 kHz low-pass

    reset();
}

void EffectEngine::reset()
{
    inputHistory.clear();
    wetHistory.clear();
    writePos = 0;
    clock.reset();
    smoothed = SmoothedAmounts{};
    level = 0.0f;
    eventKindOutput = 0;
    sketchStepOutput = -1;
}

void EffectEngine::process(float* left, float* right, int numSamples, double bpm, double ppqPosition,
                           bool playing)
{
    if (!inputHistory.isAllocated() || left == nullptr || numSamples < 1)
        return;

    block = BlockSettings::fromParams(params);
    clock.beginBlock(bpm, params.rateIndex, params.freeStepMs, sampleRate, playing, ppqPosition);
    level = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        float l = left[i];
        float r = right != nullptr ? right[i] : l;
        inputHistory.write(writePos, l, r);

        const ClockTick tick = clock.tick(i);
        if (tick.newStep)
            onNewStep(tick.stepIndex);
        if (tick.newSixteenth)
            onNewSixteenth(tick.sixteenthIndex);

        smoothed.moveTowards(block.targets, knobCoefficient);

        if (isIdle())
        {
            // Nothing to do: the output keeps the input sample as it came in.
            wetHistory.write(writePos, l, r);
        }
        else
        {
            processSample(l, r, right != nullptr);
            left[i] = l;
            if (right != nullptr)
                right[i] = r;
        }
        ++writePos;
    }

    if (!block.anyActive)
        sketchStepOutput = -1;
}

void EffectEngine::processSample(float& l, float& r, bool /*hasRight*/)
{
    // Gain: GATE, PUMP and VOL.
    // FILTER.
    // DRIVE.
    // LIQUID: at mix 0 it only records the signal into wetHistory.
    storeWet(l, r);
    // Pan, only with a right buffer.
}

bool EffectEngine::isIdle() const
{
    return !block.anyActive && smoothed.allZero();
}

// What the LIQUID stage records at mix 0: the signal as it reaches it, held to +-1.5 so that its
// feedback can never run away.
void EffectEngine::storeWet(float l, float r)
{
    wetHistory.write(writePos, std::clamp(l, -1.5f, 1.5f), std::clamp(r, -1.5f, 1.5f));
}

void EffectEngine::onNewStep(int64_t /*stepIndex*/) {}

} // namespace jittle
