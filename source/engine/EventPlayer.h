#pragma once

#include "EventRenderer.h"
#include "MixRamp.h"
#include "PlaybackEvent.h"
#include "StepPattern.h"
#include "StereoHistory.h"

#include <algorithm>

#include <cstdint>

namespace jittle
{

// The step events REPEAT, REVERSE, STOP and SCRATCH: one sounds at a time. The first ramps in and
// the last ramps out over fadeLength; a replacement crossfades from the old event over fadeLength.
class EventPlayer
{
public:
    void reset(int fadeLength);

    void startEvent(EventKind kind, int steps, double first, double second, int64_t writePos);
    // Stops holding steps; the event keeps sounding while its mix ramps down.
    void endEvent();
    void setStepsLeft(int steps) { stepsLeft = steps; }
    // What the step pattern decided at a step's first sample: hold, start or end an event.
    void applyStepDecision(const StepDecision& decision, int64_t writePos);

    // The event stage, third in the chain. Raises level to the event mix.
    void process(float& left, float& right, const StereoHistory& inputHistory, int64_t writePos, float& level)
    {
        if (!isIdle())
            processSounding(left, right, inputHistory, writePos, level);
    }

    bool isIdle() const { return !active && mix == 0.0f; }
    // Sounding at full mix with no crossfade: only a step decision changes that.
    bool isSteady() const { return active && mix == 1.0f && fade >= fadeLength; }
    // process() while isSteady() holds, for an event of the given kind, leaving the level alone: at full
    // mix, raising it once for the run does what raising it every sample would.
    template <EventKind kind>
    void processSteady(float& left, float& right, const StereoHistory& inputHistory, int64_t writePos)
    {
        const StereoSample e = renderReplayOf<kind>(current, inputHistory, writePos, fadeLength);
        lastRendered = e;
        left += (e.left - left) * mix;
        right += (e.right - right) * mix;
    }
    // The last sample rendered was silence on both sides: stopping now cuts nothing audible.
    bool isReplayingSilence() const { return lastRendered.left == 0.0f && lastRendered.right == 0.0f; }
    bool isActive() const { return active; }
    float getMix() const { return mix; }
    int getStepsLeft() const { return stepsLeft; }
    int getFade() const { return fade; }
    const PlaybackEvent& getCurrent() const { return current; }
    const PlaybackEvent& getPrevious() const { return previous; }

private:
    // Inline, like the stages: it runs per sample while an event sounds.
    void processSounding(float& left, float& right, const StereoHistory& inputHistory, int64_t writePos,
                         float& level);

    PlaybackEvent current, previous;
    bool active = false;
    float mix = 0.0f;
    int stepsLeft = 0;
    int fade = 128;
    int fadeLength = 128;
    // Kept rather than tested per sample: only a transport start asks whether it was silence.
    StereoSample lastRendered{0.0f, 0.0f};
};

[[gnu::always_inline]] inline void EventPlayer::processSounding(float& left, float& right,
                                                                const StereoHistory& inputHistory,
                                                                int64_t writePos, float& level)
{
    StereoSample e = renderEvent(current, inputHistory, writePos, fadeLength);
    if (fade < fadeLength)
    {
        const float t = static_cast<float>(fade) / static_cast<float>(fadeLength);
        ++fade;
        e = blend(renderEvent(previous, inputHistory, writePos, fadeLength), e, t);
    }

    lastRendered = e;
    rampMix(mix, active, fadeLength);

    left += (e.left - left) * mix;
    right += (e.right - right) * mix;
    level = std::max(level, mix);
}

} // namespace jittle
