#pragma once

#include "engine/PlaybackEvent.h"
#include "ui/components/Palette.h"

// Which of the window's colours stands for what in the pattern pictures.
namespace PatternColours
{
inline juce::Colour forEvent(jittle::EventKind kind)
{
    switch (kind)
    {
    case jittle::EventKind::Repeat:
        return Palette::cyan;
    case jittle::EventKind::Reverse:
        return Palette::violet;
    case jittle::EventKind::Stop:
        return Palette::yellow;
    case jittle::EventKind::Scratch:
        return Palette::lime;
    case jittle::EventKind::Half:
        return Palette::teal;
    case jittle::EventKind::None:
        break;
    }
    return Palette::offWhite;
}

inline const juce::Colour gateClosed = Palette::pink;

// TIME, VOL, FILTER; TIME keeps the sketch pad's own colour.
inline juce::Colour forSketchMode(int mode)
{
    return mode == 1 ? Palette::offWhite : (mode == 2 ? Palette::teal : Palette::lightPink);
}
} // namespace PatternColours
