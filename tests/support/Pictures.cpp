/*
 * Paints components into ARGB images and measures the pixels. Painting fills the background first
 * and then paints the component with its children. The comparison helpers all rest on
 * colourDistance, the largest single-channel gap with alpha included. The region-based scans clip
 * their region to the image bounds before looping.
 */
#include "support/Pictures.h"

#include "ui/components/Palette.h"

#include <cstdlib>

namespace testing_support
{
juce::Image paintToImage(juce::Component& component)
{
    // jmax keeps a zero-width or zero-height component from making an invalid image: it gets a
    // transparent 1x1 one instead.
    juce::Image image(juce::Image::ARGB, juce::jmax(1, component.getWidth()),
                      juce::jmax(1, component.getHeight()), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, true);
    return image;
}

juce::Image paintOver(juce::Component& component, juce::Colour background, bool honourAlpha)
{
    juce::Image image(juce::Image::ARGB, juce::jmax(component.getWidth(), 1),
                      juce::jmax(component.getHeight(), 1), true);
    juce::Graphics g(image);
    g.fillAll(background);
    // The second argument of paintEntireComponent means ignore the component's alpha, hence the
    // negation.
    component.paintEntireComponent(g, !honourAlpha);
    return image;
}

juce::Image render(juce::Component& component, bool honourAlpha)
{
    return paintOver(component, Palette::ink, honourAlpha);
}

int colourDistance(juce::Colour a, juce::Colour b)
{
    // For example (10,20,30,255) against (12,25,30,250) gives 5, from the green and alpha
    // channels.
    return juce::jmax(std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                      std::abs(a.getBlue() - b.getBlue()), std::abs(a.getAlpha() - b.getAlpha()));
}

bool isNear(juce::Colour actual, juce::Colour expected, int tolerance)
{
    return colourDistance(actual, expected) <= tolerance;
}

int brightness(juce::Colour c)
{
    return (c.getRed() + c.getGreen() + c.getBlue()) / 3;
}

int largestDifference(const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    // The loops run over a's size and read b at the same coordinates.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            largest = juce::jmax(largest, colourDistance(a.getPixelAt(x, y), b.getPixelAt(x, y)));
    return largest;
}

int countDifferences(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> region, int tolerance)
{
    // Only the overlap of the region with both images is scanned, so an empty overlap returns 0.
    region = region.getIntersection(a.getBounds()).getIntersection(b.getBounds());
    int differences = 0;
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (colourDistance(a.getPixelAt(x, y), b.getPixelAt(x, y)) > tolerance)
                ++differences;
    return differences;
}

int countDifferences(const juce::Image& a, const juce::Image& b, int tolerance)
{
    jassert(a.getBounds() == b.getBounds());
    return countDifferences(a, b, a.getBounds(), tolerance);
}

int countPixels(const juce::Image& image, juce::Rectangle<int> region, const PixelTest& matches)
{
    region = region.getIntersection(image.getBounds());
    int count = 0;
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (matches(image.getPixelAt(x, y)))
                ++count;
    return count;
}

juce::Rectangle<int> boundsOfPixels(const juce::Image& image, juce::Rectangle<int> region,
                                    const PixelTest& matches)
{
    region = region.getIntersection(image.getBounds());
    juce::Rectangle<int> found;
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (matches(image.getPixelAt(x, y)))
                found = found.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1)
                                        : found.getUnion(juce::Rectangle<int>(x, y, 1, 1));
    return found;
}

int countRuns(const juce::Image& image, juce::Point<int> start, juce::Point<int> step, int length,
              const PixelTest& matches, int minGap)
{
    int runs = 0;
    // Starting at minGap lets the first match open a run. With minGap 3, the sequence match, miss,
    // miss, match is one run, because the gap is 2. With three misses between the matches, it is
    // two runs.
    int gap = minGap;
    auto p = start;
    for (int i = 0; i < length; ++i, p += step)
    {
        // Points that step outside the image count as misses and widen the gap.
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
} // namespace testing_support
