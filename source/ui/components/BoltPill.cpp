#include "BoltPill.h"

#include "PillShape.h"

namespace
{
// The icon at its natural size: 7 wide, 12 high, drawn for a pill 19 pixels high inside its margin.
juce::Path boltIcon()
{
    juce::Path icon;
    icon.startNewSubPath(4.6f, 0.0f);
    icon.lineTo(0.0f, 6.8f);
    icon.lineTo(3.0f, 6.8f);
    icon.lineTo(2.0f, 12.0f);
    icon.lineTo(7.0f, 4.8f);
    icon.lineTo(3.9f, 4.8f);
    icon.closeSubPath();
    return icon;
}
} // namespace

void BoltPill::paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    const bool on = getToggleState();
    const auto area = PillShape::toggleAreaOf(getLocalBounds().toFloat());
    PillShape::paintToggleFrame(g, area, colour, on, shouldDrawButtonAsHighlighted);

    // Pills too small for the icon show none; a negative scale would draw it upside down.
    const float scale = (area.getHeight() - 7.0f) / 12.0f;
    if (scale <= 0.0f)
        return;

    const auto placement = juce::AffineTransform::scale(scale).translated(area.getCentreX() - 3.5f * scale,
                                                                          area.getCentreY() - 6.0f * scale);
    g.setColour(on ? colour : Palette::greyViolet);
    g.fillPath(boltIcon(), placement);
}
