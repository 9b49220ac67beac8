#pragma once

#include "render/RenderOptions.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

// The transport a DAW would report for the block being rendered; each field can be withheld
// to model hosts that give less.
class OfflinePlayHead : public juce::AudioPlayHead
{
public:
    double bpm = 120.0;
    double ppq = 0.0; // the exact song position of the block's first sample
    bool playing = true;
    bool hasTempo = true;
    bool hasPosition = true;
    // Ticks per quarter note the reported song position is rounded to, as a DAW's tick grid rounds
    // it; 0 reports it exactly.
    int hostTick = 0;
    // With a rate, the position is also reported in samples and seconds, consistent with the song
    // position at the constant tempo, as a DAW's is; or a negative one as 0, as JUCE's VST3 client
    // passes it on.
    double sampleRate = 0.0;
    HostSamples samples = HostSamples::exact;

    double reportedPpq() const { return hostTick > 0 ? std::round(ppq * hostTick) / hostTick : ppq; }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        if (hasTempo)
            info.setBpm(bpm);
        if (hasPosition)
        {
            info.setPpqPosition(reportedPpq());
            if (sampleRate > 0.0 && samples == HostSamples::exact)
            {
                const double seconds = ppq * 60.0 / bpm;
                info.setTimeInSeconds(seconds);
                info.setTimeInSamples(static_cast<juce::int64>(std::llround(seconds * sampleRate)));
            }
            else if (sampleRate > 0.0 && samples == HostSamples::clamped)
            {
                const auto count = std::max<juce::int64>(0, std::llround(ppq * 60.0 / bpm * sampleRate));
                info.setTimeInSamples(count);
                info.setTimeInSeconds(static_cast<double>(count) / sampleRate);
            }
        }
        info.setIsPlaying(playing);
        return info;
    }
};
