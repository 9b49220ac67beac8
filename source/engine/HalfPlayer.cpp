/*
 * Mixes the HALF playback into the signal by the smoothed amount: the first active call anchors an
 * event at the write position, reanchor zeroes the fade and keeps the old event, and processOn
 * then blends the old and new renderings until the fade count reaches fadeLength.
 */
#include "HalfPlayer.h"

#include "EventRenderer.h"

namespace jittle
{

void HalfPlayer::reset(int halfFadeLength)
{
    fadeLength = halfFadeLength;
    event = PlaybackEvent{};
    previous = PlaybackEvent{};
    fade = fadeLength;
    active = false;
}

void HalfPlayer::reanchor(int64_t writePos)
{
    // Zero restarts the crossfade; previous keeps the outgoing event to blend from.
    fade = 0;
    previous = event;
    event.kind = EventKind::Half;
    event.start = writePos;
}

void HalfPlayer::processOn(float& left, float& right, float amount, const StereoHistory& inputHistory,
                           int64_t writePos)
{
    if (!active)
    {
        // Starts at the current sample with no crossfade: its share follows the smoothed amount.
        event.kind = EventKind::Half;
        event.start = writePos;
        previous = event;
        fade = fadeLength;
        active = true;
    }

    StereoSample h = renderEvent(event, inputHistory, writePos, fadeLength);
    if (fade < fadeLength)
    {
        // With fadeLength 256, t runs 0, 1/256, … 255/256; then fade equals fadeLength and
        // isSteady can hold.
        const float t = static_cast<float>(fade) / static_cast<float>(fadeLength);
        ++fade;
        h = blend(renderEvent(previous, inputHistory, writePos, fadeLength), h, t);
    }
    left += (h.left - left) * amount;
    right += (h.right - right) * amount;
}

} // namespace jittle
