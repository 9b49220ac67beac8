#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace juce
{
// JUCE's own message dispatch on Linux; modal loops are off in this project, so tests pump with it.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

// Helpers for headless component tests: hand-built mouse events, painting into images and looking
// at pixels, and running the message queue for asynchronous work such as popup menus.
namespace UiTest
{
inline juce::MouseEvent mouseEvent(juce::Component& component, juce::Point<float> position,
                                   juce::ModifierKeys mods, int numberOfClicks = 1, bool wasDragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                            juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now,
                            numberOfClicks, wasDragged);
}

inline juce::ModifierKeys leftButton(int extraFlags = 0)
{
    return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | extraFlags);
}

inline juce::ModifierKeys rightButton(int extraFlags = 0)
{
    return juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier | extraFlags);
}

// The component and its children painted into a transparent ARGB image of its size.
inline juce::Image paintToImage(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, juce::jmax(1, component.getWidth()),
                      juce::jmax(1, component.getHeight()), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, true);
    return image;
}

inline int colourDistance(juce::Colour a, juce::Colour b)
{
    return juce::jmax(std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                      std::abs(a.getBlue() - b.getBlue()), std::abs(a.getAlpha() - b.getAlpha()));
}

// The largest difference of any channel between two pictures of the same size.
inline int largestDifference(const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            largest = juce::jmax(largest, colourDistance(a.getPixelAt(x, y), b.getPixelAt(x, y)));
    return largest;
}

inline bool isNear(juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    return colourDistance(actual, expected) <= tolerance;
}

inline int brightness(juce::Colour c)
{
    return (c.getRed() + c.getGreen() + c.getBlue()) / 3;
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

// Smallest rectangle holding every matching pixel of the region (empty when none match).
inline juce::Rectangle<int> boundsOfPixels(const juce::Image& image, juce::Rectangle<int> region,
                                           const std::function<bool(juce::Colour)>& matches)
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

// Runs every message already queued (async callbacks, modal dismissals), without waiting for more.
inline void runPendingMessages()
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue(true); ++i)
    {
    }
}

// Closes any popup menu still open and lets its result callback run; true when one was open.
// Call it straight after the action that may open a menu: without a window manager the menu
// window never gets the focus, and a menu closes itself on its first timer tick when it notices.
inline bool closeOpenMenus()
{
    const bool wasOpen = juce::PopupMenu::dismissAllActiveMenus();
    runPendingMessages();
    return wasOpen;
}

// The items of a menu level in order (sub-menus not expanded).
inline std::vector<juce::PopupMenu::Item> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<juce::PopupMenu::Item> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.push_back(it.getItem());
    return items;
}
} // namespace UiTest
