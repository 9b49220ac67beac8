#pragma once

#include <juce_graphics/juce_graphics.h>

// Builds a font from a height and style flags on both JUCE 7 (height/style constructor)
// and JUCE 8 (FontOptions), so the drawing code stays the same on either.
inline juce::Font makeFont(float height, int styleFlags = juce::Font::plain)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::Font(juce::FontOptions(height, styleFlags));
#else
    return juce::Font(height, styleFlags);
#endif
}
