#pragma once

#include <juce_graphics/juce_graphics.h>

// The mascot's own colours (its hair and sparkles use the palette's gold).
namespace ZappyMascotColours
{
inline const juce::Colour body{0xff56cdf0};
inline const juce::Colour shade{0xff38a0c8};
inline const juce::Colour outline{0xffd2faff};
inline const juce::Colour mouth{0xffff46a0};
inline const juce::Colour iris{0xff1ec8be};
inline const juce::Colour pupil{0xff0a0a10};
inline const juce::Colour aura{0xff285a6e};
} // namespace ZappyMascotColours
