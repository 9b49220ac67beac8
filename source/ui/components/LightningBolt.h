#pragma once

#include <juce_graphics/juce_graphics.h>

// Draws the panel's lightning bolts. Every random number comes from the generator passed in, in a
// fixed order, so one seed always gives one shape; only the intensity changes between repaints.
namespace LightningBolt
{
struct Strike
{
    juce::Rectangle<float> area;   // the panel's local bounds
    juce::Rectangle<float> target; // what the bolts strike
    float intensity = 0.0f;        // 0..1
};

// Receives a bolt's strokes in drawing order: each stroke's path, its stroke type, and its colour at
// full brightness, whose alpha the bolt's intensity scales when it is drawn.
struct StrokeSink
{
    virtual ~StrokeSink() = default;
    virtual void stroke(const juce::Path& path, const juce::PathStrokeType& type, juce::Colour colour,
                        float alphaAtFullBrightness) = 0;
};

// The light a bolt of `kind` casts over the area, beneath its strokes. Its shape depends only on the
// kind, the area and the target, and its colours scale with the intensity alone.
void drawFlash(juce::Graphics& g, const Strike& strike, int kind);

// Eight bolts from all four edges to a point high on the target.
void drawStrong(juce::Graphics& g, const Strike& strike, juce::Random& random);

// Two to four bolts falling from above the top edge onto the target; kind 1 adds bolts from the sides.
void drawOrdinary(juce::Graphics& g, const Strike& strike, int kind, int seed, juce::Random& random);

// The same strokes as drawStrong and drawOrdinary, handed to `sink` instead of drawn (the strike's
// intensity is not used).
void traceStrong(StrokeSink& sink, const Strike& strike, juce::Random& random);
void traceOrdinary(StrokeSink& sink, const Strike& strike, int kind, int seed, juce::Random& random);
} // namespace LightningBolt
