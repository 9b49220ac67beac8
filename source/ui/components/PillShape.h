#pragma once

#include <juce_graphics/juce_graphics.h>

// Geometry and painting shared by the editor's pill-shaped components.
namespace PillShape
{
// The outline of a pill sits half a pixel inside its area so a 1-pixel line lands on whole pixels.
juce::Rectangle<float> outlineOf(juce::Rectangle<float> area);

// The toggle pills draw inside a 1-pixel margin of their bounds.
juce::Rectangle<float> toggleAreaOf(juce::Rectangle<float> bounds);

// Fill and outline of the on and bolt pills: tinted with their colour when on; when off a dark
// surface whose outline brightens under the mouse.
void paintToggleFrame(juce::Graphics& g, juce::Rectangle<float> toggleArea, juce::Colour colour, bool on,
                      bool highlighted);
} // namespace PillShape
