/*
 * Keeps the host's transport as an anchor (the frame and quarter note of the last time:Position)
 * plus the frames of audio played since, and works out the current frame, quarter note and tempo
 * from these whenever asked. take folds in a new position, keeping whatever it leaves out. advance
 * counts the audio frames, and getPosition reports the result. sampleRate feeds every conversion
 * between frames and time.
 */
#include "lv2/Lv2PlayHead.h"

#include <cmath>

namespace
{
bool isUsable(const std::optional<double>& value)
{
    return value.has_value() && std::isfinite(*value);
}
} // namespace

void Lv2PlayHead::setSampleRate(double rate) noexcept
{
    // A rate that is zero, negative or not finite falls back to 44100, so the divisions by
    // sampleRate never divide by zero.
    sampleRate = std::isfinite(rate) && rate > 0.0 ? rate : 44100.0;
}

double Lv2PlayHead::quarterNotesPerMinute() const noexcept
{
    // The host's beats are of beatUnit notes. For example, 180 eighths per minute (beatUnit 8)
    // gives 180 * 4 / 8 = 90 quarters per minute; take keeps beatUnit at 1 or above.
    return beatsPerMinute * 4.0 / beatUnit;
}

double Lv2PlayHead::framesNow() const noexcept
{
    return anchorFrame + static_cast<double>(elapsed) * speed;
}

// Example: at 48000 Hz, 120 quarters per minute and speed 1, 24000 elapsed frames give 24000 * 120
// / 2880000 = 1 quarter past the anchor.
double Lv2PlayHead::quartersNow() const noexcept
{
    // From the anchor rather than summed run by run, so that the position a host would report for a
    // sample is formed the same way however the runs fall.
    return anchorQuarters +
           static_cast<double>(elapsed) * speed * quarterNotesPerMinute() / (sampleRate * 60.0);
}

void Lv2PlayHead::take(const Lv2Position& position) noexcept
{
    // Read under the old speed and tempo before they change, so a position that leaves out its
    // frame or beat carries on from where the old transport had got to.
    const double frameBefore = framesNow();
    const double quartersBefore = quartersNow();

    if (isUsable(position.speed))
        speed = *position.speed;
    if (isUsable(position.beatsPerMinute) && *position.beatsPerMinute > 0.0)
    {
        beatsPerMinute = *position.beatsPerMinute;
        hasTempo = true;
    }
    if (isUsable(position.beatUnit) && *position.beatUnit >= 1.0)
        beatUnit = *position.beatUnit;
    if (isUsable(position.beatsPerBar) && *position.beatsPerBar > 0.0)
        beatsPerBar = *position.beatsPerBar;

    anchorFrame = isUsable(position.frame) ? *position.frame : frameBefore;
    if (isUsable(position.beat))
    {
        // For example, beat 3 with beatUnit 8 is 1.5 quarters. The beatUnit used is the one this
        // same position may just have set.
        anchorQuarters = *position.beat * 4.0 / beatUnit;
        hasBeat = true;
    }
    else if (isUsable(position.bar) && isUsable(position.barBeat))
    {
        // For example, bar 2 and barBeat 1 in 3/4 give (2 * 3 + 1) * 4 / 4 = 7 quarters.
        anchorQuarters = (*position.bar * beatsPerBar + *position.barBeat) * 4.0 / beatUnit;
        hasBeat = true;
    }
    else
    {
        anchorQuarters = quartersBefore;
    }
    // The anchor is now the current sample, so the count of frames since it starts again.
    elapsed = 0;
    known = true;
}

void Lv2PlayHead::advance(int64_t frames) noexcept
{
    // Frames played before the first position are not counted, so they never shift the first
    // anchor.
    if (known)
        elapsed += frames;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> Lv2PlayHead::getPosition() const
{
    if (!known)
        return {};
    PositionInfo info;
    // Any speed other than zero counts as playing, a negative one included.
    info.setIsPlaying(speed != 0.0);
    if (hasTempo)
        info.setBpm(quarterNotesPerMinute());
    if (hasBeat)
        info.setPpqPosition(quartersNow());
    const double frame = framesNow();
    // Rounded down: a frame of 10.7 at a speed other than 1 reports sample 10.
    info.setTimeInSamples(static_cast<int64_t>(std::floor(frame)));
    info.setTimeInSeconds(frame / sampleRate);
    // Both numbers are truncated to whole numbers, so 3.5 beats per bar is reported as 3.
    info.setTimeSignature(TimeSignature{static_cast<int>(beatsPerBar), static_cast<int>(beatUnit)});
    return info;
}
