/*
 * Paints the switch on PillShape's frame, then a status dot and the word ON, both in the pill's
 * colour when on and grey-violet when off.
 */
#include "OnPill.h"

#include "Fonts.h"
#include "PillShape.h"

void OnPill::paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    const bool on = getToggleState();
    const auto area = PillShape::toggleAreaOf(getLocalBounds().toFloat());
    PillShape::paintToggleFrame(g, area, colour, on, shouldDrawButtonAsHighlighted);

    // The dot scales with the pill at 34 percent of its height, 7.48 pixels for a 22-pixel pill.
    const float dot = 0.34f * area.getHeight();
    g.setColour(on ? colour : Palette::greyViolet.withAlpha(0.5f));
    g.fillEllipse(area.getX() + 5.0f, area.getCentreY() - dot / 2.0f, dot, dot);

    g.setColour(on ? colour : Palette::greyViolet);
    g.setFont(makeFont(9.0f, juce::Font::bold));
    g.drawText("ON", juce::Rectangle<int>(static_cast<int>(area.getX()) + 8, 0, getWidth() - 10, getHeight()),
               juce::Justification::centred, true);
}
