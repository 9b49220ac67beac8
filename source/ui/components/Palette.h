#pragma once

#include <juce_graphics/juce_graphics.h>

// The window's named colours; every painted part of the editor and the tools takes its colours from
// here.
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

// The window's background runs from the top colour down to the bottom one.
inline const juce::Colour backgroundTop{0xff1a1722};
inline const juce::Colour backgroundBottom{0xff100e16};

// Quieter text: the sketch pad's caption and the hint pill.
inline const juce::Colour captionText{0xffaaa0b9};
inline const juce::Colour hintText{0xff968ea8};

// The sketch pad's frame.
inline const juce::Colour padFrame{0xffff5aaa};

// A knob: its body shades from the lit top left to the bottom right; the track behind the value
// arc; the outline of a rotary slider drawn by JUCE's own code.
inline const juce::Colour knobLit{0xff2b2836};
inline const juce::Colour knobShade{0xff181520};
inline const juce::Colour knobTrack{0xff2c2838};
inline const juce::Colour knobOutline{0xff322c40};

// The mascot (its hair and sparkles are gold).
inline const juce::Colour mascotBody{0xff56cdf0};
inline const juce::Colour mascotShade{0xff38a0c8};
inline const juce::Colour mascotOutline{0xffd2faff};
inline const juce::Colour mascotMouth{0xffff46a0};
inline const juce::Colour mascotIris{0xff1ec8be};
inline const juce::Colour mascotPupil{0xff0a0a10};
inline const juce::Colour mascotAura{0xff285a6e};

// A lightning bolt: the glow around its strokes (the mascot's own blue), their pale body, the side
// branches and the flash that lights the panel.
inline const juce::Colour boltGlow{mascotBody};
inline const juce::Colour boltBody{0xffbff4ff};
inline const juce::Colour boltBranch{0xff9fe9ff};
inline const juce::Colour boltFlash{0xffd8f8ff};
} // namespace Palette
