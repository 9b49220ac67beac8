#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// A bolt's strokes as the renderer fills them through the bolt's area on one pixel grid, kept for
// the bolt's life. The shape never changes while a bolt fades, only the brightness: building each
// stroke's outline and edge table and intersecting it with the area cost more than filling it, so
// they are done once per bolt, each table kept as the runs the renderer's walk over it fills (a
// fraction of the table's memory), and every frame only fills them, stroke by stroke, at its
// brightness.
class BoltStrokes
{
public:
    // Everything the strokes' pixels depend on.
    struct Shape
    {
        int seed = 0;
        int kind = 0;                     // 2 strong, otherwise ordinary (1 with side bolts)
        juce::Rectangle<float> area;      // the panel's local bounds
        juce::Rectangle<float> target;    // what the bolts strike
        juce::Path clipArea;              // the area the bolts show in (set by the owner), local units
        juce::Array<juce::Path> cutouts;  // each removed from it by its own even-odd path, in order
        juce::AffineTransform toPixels;   // from local units to the picture's pixels
        juce::Rectangle<int> pixelBounds; // the part of the picture the area lies in

        bool operator==(const Shape& other) const;
    };

    // Rebuilds the strokes unless they already have this shape.
    void update(const Shape& shape);
    void clear();
    bool isEmpty() const noexcept { return strokes.empty(); }

    // Fills every stroke into `picture` (ARGB) at the brightness `intensity` (0..1), exactly as
    // Graphics::strokePath would have through the same clip.
    void fill(juce::Image& picture, float intensity) const;

    // The pixels fill() can touch.
    juce::Rectangle<int> reach() const noexcept { return reachedPixels; }

    // One step of filling a stroke, as the renderer's walk over the stroke's edge table makes it:
    // a single pixel (width 0) or a run of pixels, at a coverage level (256: fully covered).
    struct Run
    {
        int y = 0;
        int x = 0;
        int width = 0;
        int level = 0;
    };

    struct Stroke
    {
        std::vector<Run> runs; // in the picture's pixels, already inside the bolt's area
        juce::Colour colour;
        float alphaAtFullBrightness;
    };

private:
    std::vector<Stroke> strokes;
    juce::Rectangle<int> reachedPixels;
    Shape shown;
    bool built = false;
};
