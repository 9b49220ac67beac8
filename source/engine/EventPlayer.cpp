/*
 * Applies the step pattern's decisions to the event player: startEvent() keeps the outgoing event
 * as previous and anchors the new one at writePos, and applyStepDecision() routes Continue, Start
 * and End to the matching calls.
 */
#include "EventPlayer.h"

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
    // Fade at its length means no crossfade is pending; processSounding() blends from previous
    // only while fade is below it.
    fade = fadeLength;
    lastRendered = {0.0f, 0.0f};
}

void EventPlayer::startEvent(EventKind kind, int steps, double first, double second, int64_t writePos)
{
    const bool wasSounding = active || mix > 0.0f;
    // Kept so processSounding() can render the outgoing event during the crossfade.
    previous = current;
    current = PlaybackEvent{kind, writePos, first, second};
    // An event already sounding crossfades into the new one; from silence the mix ramps in instead.
    fade = wasSounding ? 0 : fadeLength;
    active = true;
    stepsLeft = steps;
}

void EventPlayer::endEvent()
{
    // Current and mix stay as they are, so rampMix() fades the event out over later samples.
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

} // namespace jittle
