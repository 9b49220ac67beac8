/*
 * Draws a combo box as a 2-pixel underline along its bottom plus a chevron near its right edge,
 * with bold text laid out left of the chevron.
 */
#include "ui/components/UnderlineComboLnF.h"

#include "ui/components/Fonts.h"
#include "ui/components/Palette.h"

void UnderlineComboLnF::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                     juce::ComboBox&)
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);

    g.setColour(Palette::pink);
    g.fillRect(0.0f, h - 2.0f, w, 2.0f);

    // The chevron is 10 pixels wide, centred 16 pixels from the right and a little above
    // mid-height; it is stroked in the underline's colour, which is still set.
    const auto cx = w - 16.0f;
    const auto my = h * 0.5f - 2.0f;
    juce::Path chevron;
    chevron.startNewSubPath(cx - 5.0f, my - 2.0f);
    chevron.lineTo(cx, my + 3.5f);
    chevron.lineTo(cx + 5.0f, my - 2.0f);
    g.strokePath(chevron,
                 juce::PathStrokeType(2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

juce::Font UnderlineComboLnF::getComboBoxFont(juce::ComboBox&)
{
    return makeFont(17.0f, juce::Font::bold);
}

void UnderlineComboLnF::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The label stops 22 pixels short of the right edge so the text never runs into the chevron.
    label.setBounds(2, 0, box.getWidth() - 22, box.getHeight() - 3);
    // Sets the same font getComboBoxFont returns, so the label matches the box.
    label.setFont(getComboBoxFont(box));
    label.setJustificationType(juce::Justification::centredLeft);
}
