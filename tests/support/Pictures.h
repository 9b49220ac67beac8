#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Components painted into images with no window, and what tests look for in the pixels.
namespace testing_support
{
using PixelTest = std::function<bool(juce::Colour)>;

// The component and its children painted into a transparent ARGB image of its size.
juce::Image paintToImage(juce::Component& component);

// The component (and its children) painted over an opaque ink background, as the window shows it.
// With honourAlpha the component's own alpha applies, as it does on screen.
juce::Image render(juce::Component& component, bool honourAlpha = false);

// The same over an opaque background of the given colour.
juce::Image paintOver(juce::Component& component, juce::Colour background, bool honourAlpha = false);

// The largest difference of any channel, alpha included.
int colourDistance(juce::Colour a, juce::Colour b);
bool isNear(juce::Colour actual, juce::Colour expected, int tolerance = 3);
int brightness(juce::Colour c);

// The largest colour distance between two pictures of the same size.
int largestDifference(const juce::Image& a, const juce::Image& b);

// Number of pixels inside region whose colours differ by more than tolerance in some channel.
int countDifferences(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> region,
                     int tolerance = 0);
int countDifferences(const juce::Image& a, const juce::Image& b, int tolerance = 0);

int countPixels(const juce::Image& image, juce::Rectangle<int> region, const PixelTest& matches);

// Smallest rectangle holding every matching pixel of the region (empty when none match).
juce::Rectangle<int> boundsOfPixels(const juce::Image& image, juce::Rectangle<int> region,
                                    const PixelTest& matches);

// Number of separate runs of matching pixels along a line of pixels; runs closer than minGap
// pixels count as one (antialiasing can break a thin stroke into neighbouring fragments).
int countRuns(const juce::Image& image, juce::Point<int> start, juce::Point<int> step, int length,
              const PixelTest& matches, int minGap = 3);
} // namespace testing_support
