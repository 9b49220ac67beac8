#pragma once

#include "ui/components/GremlinLookAndFeel.h"

// A combo box drawn as bare bold text over a pink underline with a pink chevron; the rest of the
// look is the window's own.
class UnderlineComboLnF : public GremlinLookAndFeel
{
public:
    UnderlineComboLnF() = default;

    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
};
