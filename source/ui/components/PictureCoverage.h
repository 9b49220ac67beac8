#pragma once

#include <juce_graphics/juce_graphics.h>

// What a premultiplied ARGB picture covers: where drawing it changes anything at all, and where it
// hides everything beneath it. A pixel with alpha 0 leaves the destination exactly as it was, and a
// pixel with alpha 255 replaces it exactly, so what lies outside the first or inside the second
// need not be drawn.
namespace PictureCoverage
{
// The smallest rectangle of `area` holding every pixel that is not fully transparent.
juce::Rectangle<int> visibleBounds(const juce::Image& picture, juce::Rectangle<int> area);

// True when every pixel of `area` is fully opaque.
bool isOpaque(const juce::Image& picture, juce::Rectangle<int> area);

// A large rectangle of fully opaque pixels around the picture's centre (empty when the centre is not
// opaque): the rows through the centre, each as wide as the opaque run through the centre column,
// trimmed to the rectangle of largest area.
juce::Rectangle<int> opaqueCore(const juce::Image& picture);
} // namespace PictureCoverage
