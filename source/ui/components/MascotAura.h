#pragma once

#include "ui/components/DevicePixelGrid.h"

#include <juce_graphics/juce_graphics.h>

// The mascot's halo: a radial glow that stays at the rest position while the body moves, and only
// brightens and dims with the music. Its radial gradient is the costliest fill of the mascot, so it
// is drawn once at full brightness into an image on the mascot's pixel grid and copied every frame
// at the frame's brightness; the copy's colours round once more than a direct fill, two levels at most.
class MascotAura
{
public:
    // Where the glow is, in the mascot's units.
    struct Shape
    {
        juce::Point<float> centre;
        float radius = 0.0f;

        bool operator==(const Shape& other) const { return centre == other.centre && radius == other.radius; }
    };

    // The glow at `alpha` (0..1) in its centre, fading to nothing at the radius, for a component whose
    // pixel grid is `grid`; kept until the shape or the grid changes.
    void paint(juce::Graphics& g, const DevicePixelGrid& grid, const Shape& shape, float alpha);

    // The glow filled straight into `g`, as the kept picture is drawn.
    static void paintDirectly(juce::Graphics& g, const Shape& shape, float alpha);

private:
    juce::Image picture;
    DevicePixelGrid pictureGrid;
    Shape pictureShape;
};
