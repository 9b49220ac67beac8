#pragma once

#include <juce_graphics/juce_graphics.h>

// Where a premultiplied ARGB picture hides everything beneath it: a pixel with alpha 255 replaces the
// destination exactly, so what lies beneath such pixels need not be drawn.
namespace PictureCoverage
{
// True when every pixel of `area` is fully opaque.
bool isOpaque(const juce::Image& picture, juce::Rectangle<int> area);

// A large rectangle of fully opaque pixels around the picture's centre (empty when the centre is not
// opaque): the rows through the centre, each as wide as the opaque run through the centre column,
// trimmed to the rectangle of largest area.
juce::Rectangle<int> opaqueCore(const juce::Image& picture);
} // namespace PictureCoverage
