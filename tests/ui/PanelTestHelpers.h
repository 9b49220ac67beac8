#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "UiTestHelpers.h"
#include "ui/components/Palette.h"

// Painting helpers for the component tests: components are painted into images over the window's
// dark background, and the tests look at what ends up in the pixels.
namespace PanelTestHelpers
{
// Paints the component (and its children) over an opaque ink background, as the editor shows it.
// With honourAlpha the component's own alpha applies, as it does on screen.
inline juce::Image render(juce::Component& component, bool honourAlpha = false)
{
    juce::Image image(juce::Image::ARGB, juce::jmax(component.getWidth(), 1),
                      juce::jmax(component.getHeight(), 1), true);
    juce::Graphics g(image);
    g.fillAll(Palette::ink);
    component.paintEntireComponent(g, !honourAlpha);
    return image;
}

inline int channelDistance(juce::Colour a, juce::Colour b)
{
    return juce::jmax(std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                      std::abs(a.getBlue() - b.getBlue()), std::abs(a.getAlpha() - b.getAlpha()));
}

// Number of pixels inside region whose colours differ by more than tolerance in some channel.
inline int countDifferences(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> region,
                            int tolerance = 0)
{
    region = region.getIntersection(a.getBounds()).getIntersection(b.getBounds());
    int differences = 0;

    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (channelDistance(a.getPixelAt(x, y), b.getPixelAt(x, y)) > tolerance)
                ++differences;

    return differences;
}

inline int countDifferences(const juce::Image& a, const juce::Image& b, int tolerance = 0)
{
    jassert(a.getBounds() == b.getBounds());
    return countDifferences(a, b, a.getBounds(), tolerance);
}

inline int countPixels(const juce::Image& image, juce::Rectangle<int> region,
                       const std::function<bool(juce::Colour)>& matches)
{
    region = region.getIntersection(image.getBounds());
    int count = 0;

    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (matches(image.getPixelAt(x, y)))
                ++count;

    return count;
}

// Number of separate runs of matching pixels along a line of pixels; runs closer than minGap
// pixels count as one (antialiasing can break a thin stroke into neighbouring fragments).
inline int countRuns(const juce::Image& image, juce::Point<int> start, juce::Point<int> step, int length,
                     const std::function<bool(juce::Colour)>& matches, int minGap = 3)
{
    int runs = 0;
    int gap = minGap;
    auto p = start;

    for (int i = 0; i < length; ++i, p += step)
    {
        if (image.getBounds().contains(p) && matches(image.getPixelAt(p.x, p.y)))
        {
            if (gap >= minGap)
                ++runs;
            gap = 0;
        }
        else
        {
            ++gap;
        }
    }

    return runs;
}
// A plain left-button press at a position in the component's own coordinates.
inline juce::MouseEvent pressAt(juce::Component& component, juce::Point<float> position)
{
    return UiTest::mouseEvent(component, position, UiTest::leftButton());
}

using UiTest::boundsOfPixels;
} // namespace PanelTestHelpers
