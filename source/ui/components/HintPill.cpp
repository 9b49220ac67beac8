/*
 * Paints the hint bubble as a nearly opaque pill with a thin outline and the hint centred in bold
 * italic, ending in an ellipsis if it is too long.
 */
#include "HintPill.h"

#include "Fonts.h"
#include "Palette.h"
#include "PillShape.h"

HintPill::HintPill()
{
    setInterceptsMouseClicks(false, false);
    setAlpha(0.0f);
}

void HintPill::paint(juce::Graphics& g)
{
    // With no text nothing is drawn, not even an empty pill.
    if (text.isEmpty())
        return;

    const auto bounds = getLocalBounds().toFloat();
    // A corner of half the height gives fully round ends.
    const float corner = bounds.getHeight() / 2.0f;

    g.setColour(Palette::surface.withAlpha(0.92f));
    g.fillRoundedRectangle(bounds, corner);
    g.setColour(Palette::line.withAlpha(0.9f));
    g.drawRoundedRectangle(PillShape::outlineOf(bounds), corner, 1.0f);

    const auto area = getLocalBounds();
    g.setColour(Palette::hintText);
    g.setFont(makeFont(11.0f, juce::Font::bold | juce::Font::italic));
    // The 12-pixel margins keep the text off the round ends.
    g.drawText(text,
               juce::Rectangle<int>(area.getX() + 12, area.getY(), juce::jmax(area.getWidth() - 24, 0),
                                    juce::jmax(area.getHeight(), 0)),
               juce::Justification::centred, true);
}
