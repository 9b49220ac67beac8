/*
 * Rectangle insets and the fill-and-outline painting that the pill components share.
 */
#include "PillShape.h"

#include "Palette.h"

namespace PillShape
{
juce::Rectangle<float> outlineOf(juce::Rectangle<float> area)
{
    // Both insets clamp width and height at zero, so an area thinner than its inset gives an empty
    // rectangle, not a negative size.
    return {area.getX() + 0.5f, area.getY() + 0.5f, juce::jmax(area.getWidth() - 1.0f, 0.0f),
            juce::jmax(area.getHeight() - 1.0f, 0.0f)};
}

juce::Rectangle<float> toggleAreaOf(juce::Rectangle<float> bounds)
{
    return {bounds.getX() + 1.0f, bounds.getY() + 1.0f, juce::jmax(bounds.getWidth() - 2.0f, 0.0f),
            juce::jmax(bounds.getHeight() - 2.0f, 0.0f)};
}

void paintToggleFrame(juce::Graphics& g, juce::Rectangle<float> toggleArea, juce::Colour colour, bool on,
                      bool highlighted)
{
    // A corner radius of half the height makes both ends semicircles.
    const float corner = toggleArea.getHeight() / 2.0f;

    g.setColour(on ? colour.withAlpha(0.22f) : Palette::surface.brighter(0.08f));
    g.fillRoundedRectangle(toggleArea, corner);

    if (on)
    {
        g.setColour(colour);
        g.drawRoundedRectangle(outlineOf(toggleArea), corner, 1.5f);
    }
    else
    {
        g.setColour(Palette::line.brighter(highlighted ? 0.35f : 0.0f));
        g.drawRoundedRectangle(outlineOf(toggleArea), corner, 1.0f);
    }
}
} // namespace PillShape
