#pragma once

#include <juce_graphics/juce_graphics.h>

// The window's named colours; every painted part of the editor takes its colours from here.
namespace Palette
{
inline const juce::Colour ink{0xff14121a};
inline const juce::Colour surface{0xff1d1a26};
inline const juce::Colour line{0xff3a3448};
inline const juce::Colour offWhite{0xffefe8f5};
inline const juce::Colour greyViolet{0xff958ba6};
inline const juce::Colour violet{0xff9a6bff};
inline const juce::Colour teal{0xff44e0c8};
inline const juce::Colour pink{0xffff2ea6};
inline const juce::Colour lightPink{0xffff7ad1};
inline const juce::Colour cyan{0xff3cdcff};
inline const juce::Colour lime{0xffb8f43a};
inline const juce::Colour yellow{0xfff4e03a};
inline const juce::Colour gold{0xffffe24a};
} // namespace Palette
