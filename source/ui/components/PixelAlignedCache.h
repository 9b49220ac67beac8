#pragma once

#include "ui/components/DevicePixelGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps a component's picture (with its children) between repaints, at the screen's pixel density
// and on the screen's pixel grid. When a parent repaints over an unchanged component (a bolt across
// the panel redraws the whole panel), the component is copied instead of drawn again.
//
// JUCE's own buffering draws its image back through the scale of the window, which resamples it
// wherever a scaled component starts between two pixels and softens it. This cache renders on the
// screen's pixel grid (DevicePixelGrid), so it copies pixel for pixel and looks exactly as if it
// had been drawn directly. A repaint of part of the component redraws only that part.
//
// The cache also tells the component's parent where the picture is opaque: what the parent draws
// there is covered anyway.
class PixelAlignedCache : public juce::CachedComponentImage
{
public:
    explicit PixelAlignedCache(juce::Component& owner);

    // Installs a cache on `component`, which owns it from then on.
    static void attachTo(juce::Component& component);

    // Where `component`'s next paint will cover everything beneath it with opaque pixels, in its
    // parent's coordinates (whole units inside those pixels), for a component painting on `grid`:
    // empty unless it is showing at full alpha through a cache on that grid, and leaving out what it
    // has been asked to repaint.
    static juce::RectangleList<int> opaqueAreaOf(const juce::Component& component,
                                                 const DevicePixelGrid& grid);

    void paint(juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate(const juce::Rectangle<int>& area) override;
    void releaseResources() override;

private:
    void redrawWhole();
    void redrawPart();
    void noteRedrawn(const juce::RectangleList<int>& redrawn);

    juce::Component& owner;
    juce::Image image;
    juce::Image scratch; // where parts are redrawn, with a margin, before they are copied into the image
    DevicePixelGrid grid;
    juce::RectangleList<int> invalidArea; // in the image's pixels; everything while there is no image

    juce::Rectangle<int> opaqueArea; // in the image's pixels, every one of them fully opaque
};
