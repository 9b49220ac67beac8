#pragma once

#include "pattern/Pattern.h"

#include <juce_graphics/juce_graphics.h>

// Drawing shared by the pattern picture and the seed sheet. An area is a timeline: its left edge is the
// first sample of the pattern's host timeline, its right edge the last.
namespace PatternDrawing
{
float xOf(const Pattern& pattern, juce::Rectangle<float> area, int64_t sample);

// Step columns (alternately shaded), beat lines and bar lines.
void drawGrid(juce::Graphics& g, const Pattern& pattern, juce::Rectangle<float> area, bool shadeSteps);

// The bar numbers over the bar lines.
void drawBarNumbers(juce::Graphics& g, const Pattern& pattern, juce::Rectangle<float> ruler);

// A replay event over its steps: a translucent body with a solid cap along the top and, when there is
// room, a sketch of what it does (REPEAT's loops, REVERSE's arrows, STOP's slowing, SCRATCH's swing).
void drawEvent(juce::Graphics& g, const Pattern& pattern, const PatternEvent& event,
               juce::Rectangle<float> row, bool withGlyph);

// The steps GATE closes, as solid blocks.
void drawClosedGates(juce::Graphics& g, const Pattern& pattern, juce::Rectangle<float> row);

// HALF's anchors: a marker where it starts again from the live input, and a wedge for the lag that
// grows until the next one.
void drawHalfAnchors(juce::Graphics& g, const Pattern& pattern, juce::Rectangle<float> row, bool withLag);

// Swatches and names for everything a picture shows, left to right.
void drawLegend(juce::Graphics& g, juce::Rectangle<float> area, int sketchMode,
                const juce::String& sketchModeName, bool withWaveforms);
} // namespace PatternDrawing
