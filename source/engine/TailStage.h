#pragma once

#include "SketchMode.h"
#include "StageContext.h"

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

} // namespace jittle
