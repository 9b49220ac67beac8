#pragma once

#include "support/Pictures.h"
#include "ui/components/DevicePixelGrid.h"
#include "ui/components/PixelAlignedCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace testing_support
{
// The layout the window's cache tests paint: a window-sized parent, the panel at its place and scale,
// and at the sketch pad's place inside it a component kept through PixelAlignedCache.
struct PanelScene
{
    juce::Component top;
    juce::Component panel;

    explicit PanelScene(float scale)
    {
        top.setBounds(0, 0, 760, 940);
        top.addAndMakeVisible(panel);
        panel.setBounds(14, 58, 530, 536);
        panel.setTransform(juce::AffineTransform::scale(scale));
    }

    // Puts `child` at the pad's place and keeps it.
    void keep(juce::Component& child)
    {
        panel.addAndMakeVisible(child);
        child.setBounds(266, 263, 250, 250);
        PixelAlignedCache::attachTo(child);
    }

    juce::Image paint() { return paintOver(top, juce::Colours::white); }

    // The grid a child of the panel paints on in the window's picture.
    DevicePixelGrid gridOf(juce::Component& child) const
    {
        juce::Image image(juce::Image::ARGB, 1, 1, true);
        juce::Graphics g(image);
        g.addTransform(panel.getTransform());
        return DevicePixelGrid::of(child, g);
    }
};
} // namespace testing_support
