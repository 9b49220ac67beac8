#pragma once

#include <juce_graphics/juce_graphics.h>

// The bolt's flash brightens the panel by the bolt's brightness every frame. Drawn as an image at
// that alpha over the window's background it costs one general blend per pixel of the panel after
// the background's copy; blended into a copy of the background instead, the window copies one
// picture and the flash costs a loop that blends four pixels at a time.
namespace FlashBlend
{
// The factor JUCE's renderer scales an image's pixels by when it draws the image at `alpha`
// (0..255) inside a fully covered clip; 256 stands for a plain blend.
int extraAlphaFor(int alpha);

// dest = under with `over` blended on top at `alpha`, within `area`, pixel for pixel as the
// renderer blends it inside a fully covered clip; all three ARGB (premultiplied).
void blend(const juce::Image& under, const juce::Image& over, juce::Image& dest, juce::Rectangle<int> area,
           int alpha);
} // namespace FlashBlend
