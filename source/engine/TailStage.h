#pragma once

#include "SampleInputs.h"
#include "SketchMode.h"
#include "StageContext.h"
#include "TailStretch.h"

#include <type_traits>

namespace jittle
{

// The stages of the chain's tail (gain, FILTER, DRIVE, LIQUID, PAN) share one shape, so that the engine
// lists the tail once and runs that list both sample by sample and stretch by stretch:
//   void reset();                back to rest (a stage with memory also has prepare(StageContext))
//   bool isIdle() const;         skipping the stage would change nothing
//   void processSample(float& left, float& right, const TailAmounts&, const SampleInputs&,
//                      const TailRun&, float& level, int64_t position);
//   template <bool amountsSteady, typename ForEachSample>
//   void processStretch(TailStretch&, const TailAmounts& steady, const TailRun&, float& level,
//                       ForEachSample&&);
// level is the loudest any stage has been this block, for the window.
// processStretch runs the stage over a recorded stretch, each sample seeing what processSample would
// have seen; forEachSample(step) calls step(sample, amounts, inputs, j) for each of the stretch's
// samples. With amountsSteady the amounts are `steady` throughout, and the stage picks its own fast path.

// What every tail stage reads besides its amounts and inputs, for one sample or one stretch. Held by
// value, so that a stretch's copy is a local the compiler keeps in registers.
struct TailRun
{
    StageContext context;
    SketchMode sketchMode = SketchMode::time;
    bool hasRight = true; // false for a mono signal, which has nowhere to pan
};

// Runs body on a copy of a value and writes the copy back after it. A stage works on such a copy of
// itself over a stretch: nothing the loop stores through can alias the copy, so it stays in registers,
// where the original, reachable through pointers, would be reloaded after every store. A function
// rather than a scope guard, whose destructor would make the compiler keep the copy in memory across
// every call that might throw.
template <typename T, typename Body>
[[gnu::always_inline]] inline void withLocalCopy(T& original, Body&& body)
{
    T local = original;
    body(local);
    original = local;
}

// What a stage with an on/off mix ramp does over a stretch whose amounts are steady and leave its mix
// at 0: runs anyway (FILTER's cutoff keeps tracking the sweep), or skips the stretch.
enum class WhileOff
{
    runs,
    skips
};

// A stage with an on/off mix ramp over a stretch, on a local copy of itself. Where the amounts are
// steady and mixSteady(stage) says they leave the mix where it is, every sample runs without the ramp:
// step(stage, sample, amounts, inputs, std::true_type{}); otherwise every sample ramps, with
// std::false_type{}.
template <bool amountsSteady, WhileOff whileOff, typename Stage, typename MixSteady, typename ForEachSample,
          typename Step>
[[gnu::always_inline]] inline void processRampedStretch(Stage& stage, MixSteady&& mixSteady,
                                                        ForEachSample&& forEachSample, Step&& step)
{
    withLocalCopy(
        stage,
        [&](Stage& local)
        {
            if (amountsSteady && mixSteady(local))
            {
                if (whileOff == WhileOff::runs || local.getMix() != 0.0f)
                    forEachSample([&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int)
                                  { step(local, s, a, inputs, std::true_type{}); });
            }
            else
            {
                forEachSample([&](TailSample& s, const TailAmounts& a, const SampleInputs& inputs, int)
                              { step(local, s, a, inputs, std::false_type{}); });
            }
        });
}

} // namespace jittle
