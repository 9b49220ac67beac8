/*
 * Keeps one picture of the glow at full brightness and rebuilds it only when the grid or shape
 * differs from the ones it was made for. Otherwise each paint just copies that picture at the
 * frame's alpha.
 */
#include "ui/components/MascotAura.h"

#include "ui/components/Palette.h"

void MascotAura::paint(juce::Graphics& g, const DevicePixelGrid& grid, const Shape& shape, float alpha)
{
    // With no positive scale there is no grid to draw on, so nothing is drawn and the kept picture
    // stays as it is.
    if (grid.scale <= 0.0f)
        return;

    // Shape defines only operator==, hence the negated comparison.
    if (picture.isNull() || grid != pictureGrid || !(shape == pictureShape))
    {
        picture = juce::Image(juce::Image::ARGB, grid.width, grid.height, true);
        juce::Graphics pictureGraphics(picture);
        pictureGraphics.addTransform(grid.toImage());
        paintDirectly(pictureGraphics, shape, 1.0f);
        pictureGrid = grid;
        pictureShape = shape;
    }
    grid.draw(g, picture, alpha);
}

void MascotAura::paintDirectly(juce::Graphics& g, const Shape& shape, float alpha)
{
    const auto centre = shape.centre;
    const float radius = shape.radius;
    // The gradient's radius is the distance to centre + (radius, 0), so alpha reaches 0 exactly at
    // the circle's edge.
    g.setGradientFill(juce::ColourGradient(Palette::mascotAura.withAlpha(alpha), centre,
                                           Palette::mascotAura.withAlpha(0.0f),
                                           centre.translated(radius, 0.0f), true));
    g.fillEllipse(centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
}
