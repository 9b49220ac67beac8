#pragma once

#include <juce_graphics/juce_graphics.h>

// Writes the picture as PNG to a temporary file beside the target and renames it at the end, so a
// failed run leaves neither a partial picture nor a clobbered old one.
bool writePngFile(const juce::Image& image, const juce::File& target);
