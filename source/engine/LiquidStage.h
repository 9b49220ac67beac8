#pragma once

#include "FastMath.h"
#include "MixRamp.h"
#include "SampleInputs.h"
#include "StageContext.h"
#include "StereoRing.h"
#include "TailStage.h"
#include "TailStretch.h"

#include <algorithm>
#include <cmath>

#include <cstdint>

namespace jittle
{

// A flanger-like feedback delay of 0.45..5.65 ms sweeping once every eight steps, reading and feeding
// its wet history.
// It feeds the history even while off, and while the whole engine idles (recordIdle), so that turning
// it on delays the recent signal rather than stale audio. Inline because it runs per sample.
class LiquidStage
{
public:
    // Sizes the wet history for the rate: the only allocation, outside the audio thread.
    void prepare(const StageContext& context) { ownHistory.allocate(historyLengthFor(context.sampleRate)); }
    // The mix back to 0; the history keeps what it holds (a restart of playback keeps it).
    void reset() { mix = 0.0f; }
    void clearHistory() { ownHistory.clear(); }
    // While the engine idles the signal passes untouched, and goes into the history as it is.
    void recordIdle(float left, float right, int64_t writePos) { ownHistory.write(writePos, left, right); }

    // One sample on a wet history of the caller's.
    void process(float& left, float& right, float liquidAmount, const SampleInputs& inputs,
                 const StageContext& context, StereoRing& wetHistory, int64_t writePos)
    {
        processWithMix(mix, left, right, liquidAmount, inputs, context, wetHistory, writePos);
    }

    // Its place in the chain's tail (TailStage.h), on its own history. Over a stretch whose amount is
    // steady and leaves the mix where it is, the mix and the amount make one blend for every sample.
    void processSample(float& left, float& right, const TailAmounts& amounts, const SampleInputs& inputs,
                       const TailRun& run, float&, int64_t writePos)
    {
        process(left, right, amounts.liquid, inputs, run.context, ownHistory, writePos);
    }
    template <bool amountsSteady, typename ForEachSample>
    void processStretch(TailStretch& stretch, const TailAmounts& steady, const TailRun& run, float&,
                        ForEachSample&& forEachSample);

    // What the amount and the mix make of every sample: the same for all of them while both hold.
    struct Blend
    {
        float samplesPerMs, feedback, wet, correction;
    };
    static Blend blendFor(float liquidAmount, float mix, double sampleRate);

    // One sample while the mix is above 0, blend being blendFor(amount, mix): what process does then
    // after its ramp.
    static void processWet(float& left, float& right, const Blend& blend, double stepPosition,
                           StereoRing& wetHistory, int64_t writePos);
    // One sample while the mix is 0: the dry signal goes into the wet history.
    static void processDry(float left, float right, StereoRing& wetHistory, int64_t writePos)
    {
        wetHistory.write(writePos, boundedStore(left), boundedStore(right));
    }

    bool isIdle() const { return mix == 0.0f; }
    float getMix() const { return mix; }

    // The wet history the stage needs at a rate: 30 ms, well beyond its longest delay.
    static int64_t historyLengthFor(double sampleRate) { return 8 + static_cast<int64_t>(0.03 * sampleRate); }

    // Stored values are bounded so the feedback loop can never run away.
    static constexpr float storeLimit = 1.5f;

    // The value stored for a sample: clamped to the limit, and a NaN (handed in, or made upstream
    // from absurd input) stored as silence, so that it cannot circle in the loop.
    static float boundedStore(float value)
    {
        return value >= -storeLimit ? std::min(value, storeLimit)
                                    : (value < -storeLimit ? -storeLimit : 0.0f);
    }

private:
    static void processWithMix(float& mix, float& left, float& right, float liquidAmount,
                               const SampleInputs& inputs, const StageContext& context,
                               StereoRing& wetHistory, int64_t writePos);

    float mix = 0.0f;
    StereoRing ownHistory;
};

namespace liquid
{

// A fractional read position: the older of the two stored samples around it and the weight of the newer.
struct ReadPoint
{
    int64_t older;
    float weight;
};

// The point `delay` samples (fractional, >= 0) before writePos. The whole and fractional parts of the
// delay are split off in float, where both are exact, and only the whole part meets the 64-bit counter:
// forming writePos - delay in double would coarsen the fraction once the counter gets large.
inline ReadPoint readPointBehind(int64_t writePos, float delay)
{
    // The delay is positive, so truncation is the floor.
    const auto wholeSamples = static_cast<int32_t>(delay);
    const float fraction = delay - static_cast<float>(wholeSamples);

    ReadPoint point{writePos - wholeSamples, 0.0f};
    if (fraction > 0.0f)
    {
        point.older -= 1;
        point.weight = static_cast<float>(1.0 - static_cast<double>(fraction));
    }
    return point;
}

inline float interpolate(float older, float newer, float weight)
{
    return older + (newer - older) * weight;
}

inline float sweepDelayMs(double cosine)
{
    return (0.5f - 0.5f * static_cast<float>(cosine)) * 5.2f + 0.45f;
}

} // namespace liquid

inline LiquidStage::Blend LiquidStage::blendFor(float liquidAmount, float mix, double sampleRate)
{
    const float wet = (0.6f * liquidAmount + 0.25f) * mix;
    // Keeps the loudness of dry plus echo close to the dry signal's.
    const float correction = (1.0f / (1.0f + 0.45f * wet) - 1.0f) * mix + 1.0f;
    return {static_cast<float>(sampleRate * 0.001), 0.5f * liquidAmount + 0.25f, wet, correction};
}

inline void LiquidStage::processWet(float& left, float& right, const Blend& blend, double stepPosition,
                                    StereoRing& wetHistory, int64_t writePos)
{
    // One sweep every eight steps; the right side runs a quarter cycle later, and
    // cos(2 pi (x + 1/4)) = -sin(2 pi x), so one reduction serves both sides.
    const SinCos sweep = sinCosOfTurns(stepPosition * 0.125);
    // At rates low enough for the shortest delay to fall under one sample the read would take in
    // this sample's slot, still holding what the ring stored a lap ago: it reads the newest stored
    // sample instead. From about 2.2 kHz up the delays never reach below one sample.
    const float delayLeft = std::max(liquid::sweepDelayMs(sweep.cos) * blend.samplesPerMs, 1.0f);
    const float delayRight = std::max(liquid::sweepDelayMs(-sweep.sin) * blend.samplesPerMs, 1.0f);

    const liquid::ReadPoint pointLeft = liquid::readPointBehind(writePos, delayLeft);
    const liquid::ReadPoint pointRight = liquid::readPointBehind(writePos, delayRight);
    const float readLeft = liquid::interpolate(wetHistory.leftAt(pointLeft.older),
                                               wetHistory.leftAt(pointLeft.older + 1), pointLeft.weight);
    const float readRight = liquid::interpolate(wetHistory.rightAt(pointRight.older),
                                                wetHistory.rightAt(pointRight.older + 1), pointRight.weight);

    const float storeLeft = left + readLeft * blend.feedback;
    const float storeRight = right + readRight * blend.feedback;
    left = (left + readLeft * blend.wet) * blend.correction;
    right = (right + readRight * blend.wet) * blend.correction;

    wetHistory.write(writePos, boundedStore(storeLeft), boundedStore(storeRight));
}

inline void LiquidStage::processWithMix(float& mix, float& left, float& right, float liquidAmount,
                                        const SampleInputs& inputs, const StageContext& context,
                                        StereoRing& wetHistory, int64_t writePos)
{
    rampMix(mix, liquidAmount > 0.0f, context.fadeLength);
    if (mix != 0.0f)
        processWet(left, right, blendFor(liquidAmount, mix, context.sampleRate), inputs.tick.stepPosition,
                   wetHistory, writePos);
    else
        processDry(left, right, wetHistory, writePos);
}

template <bool amountsSteady, typename ForEachSample>
void LiquidStage::processStretch(TailStretch& stretch, const TailAmounts& steady, const TailRun& run, float&,
                                 ForEachSample&& forEachSample)
{
    // Only the mix goes into a local: the history is the stage's memory, not its state.
    withLocalCopy(mix,
                  [&](float& stretchMix)
                  {
                      const int64_t firstPosition = stretch.firstPosition;
                      if (amountsSteady && mixIsSteady(stretchMix, steady.liquid > 0.0f))
                      {
                          if (stretchMix != 0.0f)
                          {
                              const Blend blend = blendFor(steady.liquid, stretchMix, run.context.sampleRate);
                              for (int j = 0; j < stretch.count; ++j)
                              {
                                  TailSample& s = stretch.samples[j];
                                  processWet(s.left, s.right, blend, s.stepPosition, ownHistory,
                                             firstPosition + j);
                              }
                          }
                          else
                          {
                              for (int j = 0; j < stretch.count; ++j)
                                  processDry(stretch.samples[j].left, stretch.samples[j].right, ownHistory,
                                             firstPosition + j);
                          }
                      }
                      else
                      {
                          forEachSample(
                              [&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int j)
                              {
                                  processWithMix(stretchMix, s.left, s.right, a.liquid, inputs, run.context,
                                                 ownHistory, firstPosition + j);
                              });
                      }
                  });
}

} // namespace jittle
