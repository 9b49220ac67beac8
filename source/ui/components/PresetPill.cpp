/*
 * Paints the preset selector and sends each press to one of three callbacks by where it lands. A
 * press in the left arrowZone steps back, one in the right steps forward, and anything between
 * opens the menu. The chevrons are drawn 10 units from each end, inside those zones.
 */
#include "PresetPill.h"

#include "Fonts.h"
#include "Palette.h"
#include "PillShape.h"

namespace
{
// Width of each arrow's click zone at the pill's ends.
constexpr int arrowZone = 20;

void strokeChevron(juce::Graphics& g, float ax, float cy, float direction)
{
    juce::Path chevron;
    // A direction of 1 points the chevron left and −1 points it right: the tip lies 1.6 units to
    // that side of ax, and the arms lie 4 units above and below cy.
    chevron.startNewSubPath(ax + 1.6f * direction, cy - 4.0f);
    chevron.lineTo(ax - 1.6f * direction, cy);
    chevron.lineTo(ax + 1.6f * direction, cy + 4.0f);
    g.strokePath(chevron,
                 juce::PathStrokeType(1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void call(const std::function<void()>& callback)
{
    // Calling an empty std::function would throw bad_function_call, so an unset callback is
    // skipped.
    if (callback)
        callback();
}
} // namespace

void PresetPill::mouseEnter(const juce::MouseEvent&)
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void PresetPill::mouseDown(const juce::MouseEvent& e)
{
    const int px = juce::roundToInt(e.position.x);

    // On a pill 120 wide, x below 20 steps back, x above 100 steps forward, and 20 to 100 opens
    // the menu.
    if (px < arrowZone)
        call(onPrevious);
    else if (px > getWidth() - arrowZone)
        call(onNext);
    else
        call(onOpenMenu);
}

void PresetPill::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const float corner = bounds.getHeight() / 2.0f;

    g.setColour(Palette::surface);
    g.fillRoundedRectangle(bounds, corner);
    g.setColour(Palette::line);
    g.drawRoundedRectangle(PillShape::outlineOf(bounds), corner, 1.0f);

    const float cy = bounds.getCentreY();
    g.setColour(Palette::cyan);
    strokeChevron(g, bounds.getX() + 10.0f, cy, 1.0f);
    strokeChevron(g, bounds.getRight() - 10.0f, cy, -1.0f);

    // A name too long for the space between the arrows is cut off at its margins, never drawn
    // over the arrows and never shortened with an ellipsis.
    const juce::Rectangle<float> textArea{bounds.getX() + 18.0f, bounds.getY(),
                                          juce::jmax(bounds.getWidth() - 36.0f, 0.0f), bounds.getHeight()};
    juce::Graphics::ScopedSaveState saveState(g);
    g.reduceClipRegion(textArea.toNearestInt());
    g.setFont(makeFont(9.5f, juce::Font::bold));
    g.setColour(Palette::offWhite.withAlpha(matchesPreset ? 1.0f : 0.72f));
    g.drawText(name, textArea, juce::Justification::centred, false);
}
