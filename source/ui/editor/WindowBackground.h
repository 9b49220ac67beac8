#pragma once

#include "ui/components/SectionPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The window's background: the gradient, the dots, the titles and the footer's plate, drawn once per
// size into an opaque picture at the screen's pixel density and copied from there on each frame. While
// the panel is drawn at full alpha its surface goes into the same picture, and while a bolt shows, the
// panel's flash and the bolt's strokes are blended into it here, so that a bolt's frame writes the
// panel's pixels once instead of twice.
class WindowBackground
{
public:
    WindowBackground(SectionPanel& panelBeneathFlash, juce::Point<int> designSizeInUnits)
        : panel(panelBeneathFlash), designSize(designSizeInUnits)
    {
    }

    // Paints through the window's own graphics, for a window of `size` showing the design at `scale`.
    void paint(juce::Graphics& g, juce::Point<int> size, float scale);

private:
    void paintPicture(juce::Graphics& g, float scale) const;
    juce::RectangleList<int> areasHiddenByPanelControls(juce::Graphics& g) const;
    const juce::Image& withFlash(juce::Graphics& g, float pixelScale, const juce::RectangleList<int>& hidden);

    SectionPanel& panel;
    const juce::Point<int> designSize;

    juce::Image cache;
    float cacheScale = 0.0f;
    bool cacheHasPanelSurface = false;
    // While a bolt shows: the background as ARGB, the flash as the panel's clip lets it through at
    // full brightness on the background's pixel grid, and the frame's background with it blended in
    // and the bolt's strokes on top.
    juce::Image argb, flashBeneathPanel, flashFrame;
    juce::Image flashBeneathPanelSource; // the panel's flash picture flashBeneathPanel was made from
    juce::Rectangle<int> flashArea;
    int flashAlpha = -1;
    juce::RectangleList<int> flashHidden;  // in window units: left out of the last blend, hidden by controls
    juce::Rectangle<int> boltStrokesReach; // in the frame's pixels: where the last frame's strokes went
};
