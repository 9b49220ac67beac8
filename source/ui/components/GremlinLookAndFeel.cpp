/*
 * Sets the window's colours for sliders, labels, combo boxes, popup menus, alert windows, text
 * editors and text buttons when the look is built, and draws each rotary knob that uses it. A knob
 * is a shaded body, a full track arc, a value arc in the knob's fill colour and a pointer dot.
 * Only the fill colour is read from the slider; every other knob colour comes straight from the
 * palette.
 */
#include "ui/components/GremlinLookAndFeel.h"

#include "ui/components/Palette.h"

#include <cmath>

// A colour set on a single widget is found before these, so per-widget overrides still win.
GremlinLookAndFeel::GremlinLookAndFeel()
{
    setColour(juce::Slider::rotarySliderFillColourId, Palette::violet);
    setColour(juce::Slider::rotarySliderOutlineColourId, Palette::knobOutline);
    setColour(juce::Slider::thumbColourId, Palette::teal);
    setColour(juce::Slider::textBoxTextColourId, Palette::offWhite);
    // A transparent outline leaves the slider's value box with no visible frame.
    setColour(juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour(juce::Label::textColourId, Palette::offWhite);
    setColour(juce::ComboBox::backgroundColourId, Palette::surface);
    setColour(juce::ComboBox::textColourId, Palette::offWhite);
    setColour(juce::ComboBox::outlineColourId, Palette::line);
    setColour(juce::ComboBox::arrowColourId, Palette::greyViolet);
    setColour(juce::PopupMenu::backgroundColourId, Palette::surface);
    setColour(juce::PopupMenu::textColourId, Palette::offWhite);
    setColour(juce::PopupMenu::highlightedBackgroundColourId, Palette::violet);
    // Highlighted menu items put dark ink text on the violet highlight so the text stays readable.
    setColour(juce::PopupMenu::highlightedTextColourId, Palette::ink);
    setColour(juce::PopupMenu::headerTextColourId, Palette::greyViolet);
    setColour(juce::AlertWindow::backgroundColourId, Palette::surface);
    setColour(juce::AlertWindow::textColourId, Palette::offWhite);
    setColour(juce::AlertWindow::outlineColourId, Palette::line);
    setColour(juce::TextEditor::backgroundColourId, Palette::ink);
    setColour(juce::TextEditor::textColourId, Palette::offWhite);
    setColour(juce::TextEditor::highlightedTextColourId, Palette::ink);
    setColour(juce::TextEditor::highlightColourId, Palette::violet);
    setColour(juce::TextEditor::outlineColourId, Palette::line);
    setColour(juce::TextEditor::focusedOutlineColourId, Palette::teal);
    setColour(juce::TextButton::buttonColourId, Palette::surface);
    setColour(juce::TextButton::textColourOffId, Palette::offWhite);
}

void GremlinLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPosProportional, float rotaryStartAngle,
                                          float rotaryEndAngle, juce::Slider& slider)
{
    // The knob sits 3 pixels in from each edge, and jmax keeps width and height at 0 for bounds
    // under 6 pixels, so r is never negative; a 60 by 50 box gives bw 54, bh 44 and r 22.
    const auto bx = static_cast<float>(x) + 3.0f;
    const auto by = static_cast<float>(y) + 3.0f;
    const auto bw = static_cast<float>(juce::jmax(width - 6, 0));
    const auto bh = static_cast<float>(juce::jmax(height - 6, 0));
    const auto cx = bx + bw / 2.0f;
    const auto cy = by + bh / 2.0f;
    const auto r = juce::jmin(bw, bh) / 2.0f;

    // Linear between the two angles: proportion 0.5 between -2.4 and 2.4 radians gives 0, straight
    // up.
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    // Looked up through the knob, so a knob without its own fill colour falls back to this look's violet.
    const auto fill = slider.findColour(juce::Slider::rotarySliderFillColourId);

    // The body has radius 0.78 r, leaving a ring outside it for the arcs at 0.92 r.
    const juce::Rectangle<float> body(cx - 0.78f * r, cy - 0.78f * r, 1.56f * r, 1.56f * r);
    // The gradient is radial, with its centre up and left of the middle, so the top left reads as
    // lit and the bottom right as shaded.
    g.setGradientFill(juce::ColourGradient(Palette::knobLit, cx - 0.4f * r, cy - 0.6f * r, Palette::knobShade,
                                           cx + 0.5f * r, cy + 0.7f * r, true));
    g.fillEllipse(body);

    g.setColour(Palette::line);
    g.drawEllipse(body, 1.4f);

    const juce::PathStrokeType arcStroke(2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    // The whole track is stroked first so that the value arc drawn next covers its opening
    // stretch; swapped, the track would hide the value.
    track.addCentredArc(cx, cy, 0.92f * r, 0.92f * r, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
    g.setColour(Palette::knobTrack);
    g.strokePath(track, arcStroke);

    juce::Path valueArc;
    valueArc.addCentredArc(cx, cy, 0.92f * r, 0.92f * r, 0.0f, rotaryStartAngle, angle, true);
    g.setColour(fill);
    g.strokePath(valueArc, arcStroke);

    // Angle 0 points straight up and angles grow clockwise, as for JUCE's arcs.
    const auto px = cx + std::sin(angle) * 0.52f * r;
    // The pointer sits at 0.52 r, inside the body; angle 0 gives px = cx and py = cy - 0.52 r.
    const auto py = cy - std::cos(angle) * 0.52f * r;
    g.setColour(fill);
    // A 6.8-pixel dot in the fill colour with a 3-pixel ink centre, so it shows as a ring.
    g.fillEllipse(px - 3.4f, py - 3.4f, 6.8f, 6.8f);
    g.setColour(Palette::ink);
    g.fillEllipse(px - 1.5f, py - 1.5f, 3.0f, 3.0f);
}
