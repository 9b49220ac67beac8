#include "EventPlayer.h"

#include "EventRenderer.h"
#include "MixRamp.h"

#include <algorithm>

namespace jittle
{

void EventPlayer::reset(int newFadeLength)
{
    fadeLength = newFadeLength;
    current = PlaybackEvent{};
    previous = PlaybackEvent{};
    active = false;
    mix = 0.0f;
    stepsLeft = 0;
    fade = fadeLength;
    replayingSilence = true;
}

void EventPlayer::startEvent(EventKind kind, int steps, double first, double second, int64_t writePos)
{
    const bool wasSounding = active || mix > 0.0f;
    previous = current;
    current = PlaybackEvent{kind, static_cast<double>(writePos), writePos, first, second};
    // An event already sounding crossfades into the new one; from silence the mix ramps in instead.
    fade = wasSounding ? 0 : fadeLength;
    active = true;
    stepsLeft = steps;
}

void EventPlayer::endEvent()
{
    active = false;
    stepsLeft = 0;
}

void EventPlayer::applyStepDecision(const StepDecision& decision, int64_t writePos)
{
    switch (decision.action)
    {
    case EventAction::Continue:
        setStepsLeft(decision.steps);
        break;
    case EventAction::Start:
        startEvent(decision.kind, decision.steps, decision.first, decision.second, writePos);
        break;
    case EventAction::End:
        endEvent();
        break;
    }
}

void EventPlayer::processSounding(float& left, float& right, const StereoHistory& inputHistory,
                                  int64_t writePos, float& level)
{
    StereoSample e = renderEvent(current, inputHistory, writePos, fadeLength);
    if (fade < fadeLength)
    {
        const float t = static_cast<float>(fade) / static_cast<float>(fadeLength);
        ++fade;
        e = blend(renderEvent(previous, inputHistory, writePos, fadeLength), e, t);
    }

    replayingSilence = e.left == 0.0f && e.right == 0.0f;
    rampMix(mix, active, fadeLength);

    left += (e.left - left) * mix;
    right += (e.right - right) * mix;
    level = std::max(level, mix);
}

} // namespace jittle
