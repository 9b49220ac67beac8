#include "ui/components/DevicePixelGrid.h"

#include <cmath>

DevicePixelGrid DevicePixelGrid::of(const juce::Component& component, juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (component.getWidth() <= 0 || component.getHeight() <= 0 || !(scale > 0.0f))
        return {};

    // The component's origin in device pixels: its place in the top-level component, in that
    // component's units, times the display's own scale.
    const auto* top = component.getTopLevelComponent();
    const auto origin = top->getLocalPoint(&component, juce::Point<float>());
    const float unitInTop = top->getLocalPoint(&component, juce::Point<float>(1.0f, 0.0f)).x - origin.x;
    const float displayScale = unitInTop > 0.0f ? scale / unitInTop : 1.0f;
    const juce::Point<float> deviceOrigin = origin * displayScale;

    DevicePixelGrid grid;
    grid.scale = scale;
    grid.offset = {deviceOrigin.x - std::floor(deviceOrigin.x), deviceOrigin.y - std::floor(deviceOrigin.y)};
    grid.width =
        static_cast<int>(std::ceil(grid.offset.x + static_cast<float>(component.getWidth()) * scale));
    grid.height =
        static_cast<int>(std::ceil(grid.offset.y + static_cast<float>(component.getHeight()) * scale));
    return grid;
}

juce::AffineTransform DevicePixelGrid::toImage() const
{
    return juce::AffineTransform::scale(scale).translated(offset);
}

void DevicePixelGrid::draw(juce::Graphics& g, const juce::Image& image, float alpha) const
{
    // Back through the inverse of toImage(): on screen that is a whole-pixel move. The renderer
    // copies pixel for pixel only when the move lands at or just past a whole pixel, and float
    // rounding could leave it a hair short, so the image is aimed a fiftieth of a pixel late.
    constexpr float nudge = 0.02f;
    g.setColour(juce::Colours::black.withAlpha(alpha));
    g.drawImageTransformed(
        image, juce::AffineTransform::translation(nudge - offset.x, nudge - offset.y).scaled(1.0f / scale),
        false);
}

bool DevicePixelGrid::operator==(const DevicePixelGrid& other) const
{
    return scale == other.scale && offset == other.offset && width == other.width && height == other.height;
}
