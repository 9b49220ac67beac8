#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The transport a DAW would report for the block being rendered; each field can be withheld
// to model hosts that give less.
class OfflinePlayHead : public juce::AudioPlayHead
{
public:
    double bpm = 120.0;
    double ppq = 0.0;
    bool playing = true;
    bool hasTempo = true;
    bool hasPosition = true;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        if (hasTempo)
            info.setBpm(bpm);
        if (hasPosition)
            info.setPpqPosition(ppq);
        info.setIsPlaying(playing);
        return info;
    }
};
