#pragma once

#include "EventRenderer.h"
#include "PlaybackEvent.h"
#include "StereoHistory.h"

#include <cstdint>

namespace jittle
{

// HALF: the input at half speed, an octave down, running while its knob is up. Every eighth step it
// is re-anchored to the live input through a crossfade over halfFadeLength.
class HalfPlayer
{
public:
    void reset(int halfFadeLength);

    // The HALF stage, first in the chain; amount is the smoothed HALF amount.
    void process(float& left, float& right, float amount, const StereoHistory& inputHistory, int64_t writePos)
    {
        if (amount <= 0.0f)
            active = false;
        else
            processOn(left, right, amount, inputHistory, writePos);
    }

    // Running with no crossfade: only a re-anchoring at a step or the amount reaching 0 changes that.
    bool isSteady() const { return active && fade >= fadeLength; }
    // process() while isSteady() holds and the amount stays above 0: no start, no crossfade to check.
    void processSteady(float& left, float& right, float amount, const StereoHistory& inputHistory,
                       int64_t writePos) const
    {
        const auto e = static_cast<double>(writePos - event.start);
        const StereoSample h = eventRendering::renderHalf(event, e, inputHistory, writePos);
        left += (h.left - left) * amount;
        right += (h.right - right) * amount;
    }

    void reanchor(int64_t writePos);
    void deactivate() { active = false; }

    bool isActive() const { return active; }
    int getFade() const { return fade; }
    const PlaybackEvent& getEvent() const { return event; }

private:
    void processOn(float& left, float& right, float amount, const StereoHistory& inputHistory,
                   int64_t writePos);

    PlaybackEvent event, previous;
    int fade = 256;
    int fadeLength = 256;
    bool active = false;
};

} // namespace jittle
