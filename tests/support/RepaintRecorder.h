#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace testing_support
{
// What a window would be asked to repaint, for a component that has no window. Installed as the top
// component's cached image for the length of an action, it sees every repaint request that travels
// up to the top, in the top component's coordinates, just as a window's peer would.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    RepaintRecorder(juce::Component& owner, juce::RectangleList<int>& areas) : top(owner), dirty(areas) {}

    void paint(juce::Graphics&) override {} // removed again before anything paints
    bool invalidateAll() override
    {
        dirty.add(top.getLocalBounds());
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        dirty.add(area);
        return true;
    }
    void releaseResources() override {}

private:
    juce::Component& top;
    juce::RectangleList<int>& dirty;
};

// The areas of `top` that `action` asks to repaint. `top` must be visible (it needs no window).
inline juce::RectangleList<int> recordRepaints(juce::Component& top, const std::function<void()>& action)
{
    juce::RectangleList<int> areas;
    top.setCachedComponentImage(new RepaintRecorder(top, areas));
    areas.clear(); // installing a cached image repaints the whole component
    action();
    top.setCachedComponentImage(nullptr);
    return areas;
}
} // namespace testing_support
