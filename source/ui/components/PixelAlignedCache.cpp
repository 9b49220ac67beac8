#include "ui/components/PixelAlignedCache.h"

#include <cmath>

PixelAlignedCache::PixelAlignedCache(juce::Component& c) : owner(c) {}

void PixelAlignedCache::attachTo(juce::Component& component)
{
    component.setCachedComponentImage(new PixelAlignedCache(component));
}

void PixelAlignedCache::paint(juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (owner.getWidth() <= 0 || owner.getHeight() <= 0 || !(scale > 0.0f))
        return;

    // The component's origin in device pixels: its place in the top-level component, in that
    // component's units, times the display's own scale.
    const auto* top = owner.getTopLevelComponent();
    const auto origin = top->getLocalPoint(&owner, juce::Point<float>());
    const float unitInTop = top->getLocalPoint(&owner, juce::Point<float>(1.0f, 0.0f)).x - origin.x;
    const float displayScale = unitInTop > 0.0f ? scale / unitInTop : 1.0f;
    const juce::Point<float> deviceOrigin = origin * displayScale;
    const juce::Point<float> offset(deviceOrigin.x - std::floor(deviceOrigin.x),
                                    deviceOrigin.y - std::floor(deviceOrigin.y));

    const int width = static_cast<int>(std::ceil(offset.x + static_cast<float>(owner.getWidth()) * scale));
    const int height = static_cast<int>(std::ceil(offset.y + static_cast<float>(owner.getHeight()) * scale));
    if (image.getWidth() != width || image.getHeight() != height || imageScale != scale ||
        imageOffset != offset)
    {
        image = juce::Image(juce::Image::ARGB, width, height, true);
        imageScale = scale;
        imageOffset = offset;
        valid = false;
    }

    if (!valid)
    {
        image.clear(image.getBounds());
        juce::Graphics imageGraphics(image);
        imageGraphics.addTransform(juce::AffineTransform::scale(scale).translated(offset));
        owner.paintEntireComponent(imageGraphics, true);
        valid = true;
    }

    // Back through the inverse of the mapping above: on screen that is a whole-pixel move. The
    // renderer copies pixel for pixel only when the move lands at or just past a whole pixel, and
    // float rounding could leave it a hair short, so the image is aimed a fiftieth of a pixel late.
    constexpr float nudge = 0.02f;
    g.setColour(juce::Colours::black.withAlpha(owner.getAlpha()));
    g.drawImageTransformed(
        image, juce::AffineTransform::translation(nudge - offset.x, nudge - offset.y).scaled(1.0f / scale),
        false);
}

bool PixelAlignedCache::invalidateAll()
{
    valid = false;
    return true;
}

bool PixelAlignedCache::invalidate(const juce::Rectangle<int>&)
{
    valid = false;
    return true;
}

void PixelAlignedCache::releaseResources()
{
    image = {};
    valid = false;
}
