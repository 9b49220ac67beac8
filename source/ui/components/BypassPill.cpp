/*
 * Paints the bypass toggle as a rounded pill, yellow when on and the surface colour when off, with
 * its outline brightened on hover and the label centred across the whole component.
 */
#include "BypassPill.h"

#include "Fonts.h"
#include "Palette.h"
#include "PillShape.h"

void BypassPill::paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    const bool on = getToggleState();
    const auto area = PillShape::toggleAreaOf(getLocalBounds().toFloat());
    // Half the height makes the ends fully round.
    const float corner = area.getHeight() / 2.0f;

    g.setColour(on ? Palette::yellow.withAlpha(0.9f) : Palette::surface);
    g.fillRoundedRectangle(area, corner);
    g.setColour(Palette::line.brighter(shouldDrawButtonAsHighlighted ? 0.3f : 0.0f));
    g.drawRoundedRectangle(area, corner, 1.2f);

    g.setColour(on ? Palette::ink : Palette::greyViolet);
    g.setFont(makeFont(10.0f, juce::Font::bold));
    g.drawText("BYPASS", getLocalBounds(), juce::Justification::centred, true);
}
