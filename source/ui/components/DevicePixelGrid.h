#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where a component lies on the screen's pixel grid while it paints, for pictures of it kept in
// images: drawn with the same sub-pixel offset the component has on screen, such an image is copied
// back pixel for pixel and looks exactly as if the component had been drawn directly. The offset
// comes from the component's place in its top-level component, whose origin is a device pixel.
struct DevicePixelGrid
{
    float scale = 0.0f;        // device pixels per unit of the component
    juce::Point<float> offset; // where the component's origin lies inside the image's first pixel
    int width = 0;             // the image that holds the whole component
    int height = 0;

    // The grid for `component` painting into `g`; empty (zero scale) when there is nothing to draw.
    static DevicePixelGrid of(const juce::Component& component, juce::Graphics& g);

    // From the component's units to the image's pixels.
    juce::AffineTransform toImage() const;

    // Draws an image made through toImage() back where the component lies, at `alpha`.
    void draw(juce::Graphics& g, const juce::Image& image, float alpha) const;

    bool operator==(const DevicePixelGrid& other) const;
    bool operator!=(const DevicePixelGrid& other) const { return !(*this == other); }
};
