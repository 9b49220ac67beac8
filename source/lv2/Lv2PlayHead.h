#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <optional>

// What one time:Position object says; a host leaves out what it does not know or what has not
// changed.
struct Lv2Position
{
    std::optional<double> frame, speed, beatsPerMinute, beat, bar, barBeat, beatsPerBar, beatUnit;
};

// The host's transport between the time:Position objects it sends. A host sends one only when the
// position jumps, the speed or the tempo changes, so in between the position runs on from the last
// one at its speed and tempo, as the host's own does. Before the first one the play head reports no
// position at all, and the processor runs on its own clock.
class Lv2PlayHead : public juce::AudioPlayHead
{
public:
    void setSampleRate(double rate) noexcept;

    // A position that holds from the current sample on.
    void take(const Lv2Position& position) noexcept;

    // The current sample moves on by this many frames of audio.
    void advance(int64_t frames) noexcept;

    juce::Optional<PositionInfo> getPosition() const override;

private:
    // The host's beats (of beatUnit) at the current sample, in quarter notes.
    double quartersNow() const noexcept;
    double framesNow() const noexcept;
    double quarterNotesPerMinute() const noexcept;

    double sampleRate = 44100.0;
    bool known = false;
    bool hasBeat = false;
    bool hasTempo = false;
    double speed = 0.0;
    double beatsPerMinute = 120.0;
    double beatUnit = 4.0;
    double beatsPerBar = 4.0;
    // The last position: its frame and quarter note, and the frames of audio since.
    double anchorFrame = 0.0;
    double anchorQuarters = 0.0;
    int64_t elapsed = 0;
};
