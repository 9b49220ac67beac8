#pragma once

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
