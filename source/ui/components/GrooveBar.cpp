#include "ui/components/GrooveBar.h"

#include "ui/components/Fonts.h"
#include "ui/components/Palette.h"
#include "ui/components/SketchPad.h"
#include "ui/components/SketchShapes.h"

namespace
{
bool isShapeIndex(int index)
{
    return index >= 0 && index < numSketchShapes;
}
} // namespace

void GrooveBar::mouseDown(const juce::MouseEvent& e)
{
    const auto x = e.position.x;
    const bool previous = x < arrowZoneWidth;
    const bool next = x > static_cast<float>(getWidth()) - arrowZoneWidth;
    if (!previous && !next)
    {
        showShapesMenu();
        return;
    }
    // Step from what the heights match now: the user may have drawn since the bar was last updated.
    const auto current = pad.findMatchingShape();
    showShape(previous ? previousShapeIndex(current) : nextShapeIndex(current));
}

void GrooveBar::showShape(int index)
{
    pad.loadShape(index);
    matchedShape = index;
    repaint();
}

juce::PopupMenu GrooveBar::buildShapesMenu() const
{
    const auto current = pad.findMatchingShape();
    juce::PopupMenu menu;
    menu.addItem(1, sketchShapes[0].name, true, current == 0);
    menu.addSeparator();
    for (int index = 1; index < numSketchShapes; ++index)
        menu.addItem(index + 1, sketchShapes[static_cast<size_t>(index)].name, true, current == index);
    // Drawn as the window around the bar draws, which also lets the window find and close it.
    menu.setLookAndFeel(&getLookAndFeel());
    return menu;
}

juce::PopupMenu::Options GrooveBar::makeShapesMenuOptions()
{
    // Two columns keep the 26 names on a short screen.
    const auto options = juce::PopupMenu::Options().withTargetComponent(this).withMinimumWidth(120);
    return options.withMaximumNumColumns(2);
}

void GrooveBar::showShapesMenu()
{
    buildShapesMenu().showMenuAsync(makeShapesMenuOptions(),
                                    [safeThis = juce::Component::SafePointer<GrooveBar>(this)](int result)
                                    {
                                        if (safeThis != nullptr)
                                            safeThis->handleShapesMenuResult(result);
                                    });
}

void GrooveBar::handleShapesMenuResult(int result)
{
    // Only IDs the menu can produce load anything; an index past the table would name no shape.
    if (!isShapeIndex(result - 1))
        return;
    showShape(result - 1);
}

juce::String GrooveBar::getDisplayText() const
{
    const auto text = isShapeIndex(matchedShape)
                          ? juce::String(sketchShapes[static_cast<size_t>(matchedShape)].name)
                          : juce::String("Your drawing");
    return text.toUpperCase();
}

void GrooveBar::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto x = bounds.getX();
    const auto y = bounds.getY();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();

    g.setColour(Palette::ink.darker(0.25f));
    g.fillRoundedRectangle(bounds, h / 2.0f);

    g.setColour(Palette::line);
    g.drawRoundedRectangle(x + 0.5f, y + 0.5f, juce::jmax(w - 1.0f, 0.0f), juce::jmax(h - 1.0f, 0.0f),
                           h / 2.0f, 1.0f);

    const auto cy = y + h / 2.0f;
    juce::Path arrows;
    arrows.addTriangle(5.0f, cy, 10.0f, cy - 3.5f, 10.0f, cy + 3.5f);
    arrows.addTriangle(x + w - 5.0f, cy, x + w - 10.0f, cy - 3.5f, x + w - 10.0f, cy + 3.5f);
    g.setColour(arrowColour);
    g.fillPath(arrows);

    g.setColour(isShapeIndex(matchedShape) ? Palette::offWhite : Palette::greyViolet);
    g.setFont(makeFont(9.5f, juce::Font::bold));
    // The 14-pixel margins keep the name clear of the arrows; a long name ends in an ellipsis.
    g.drawText(getDisplayText(),
               juce::Rectangle<int>(static_cast<int>(x + 14.0f), static_cast<int>(y),
                                    static_cast<int>(juce::jmax(w - 28.0f, 0.0f)),
                                    static_cast<int>(juce::jmax(h, 0.0f))),
               juce::Justification::centred, true);
}
