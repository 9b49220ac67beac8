#include "ui/components/PixelAlignedCache.h"

PixelAlignedCache::PixelAlignedCache(juce::Component& c) : owner(c) {}

void PixelAlignedCache::attachTo(juce::Component& component)
{
    component.setCachedComponentImage(new PixelAlignedCache(component));
}

void PixelAlignedCache::paint(juce::Graphics& g)
{
    const auto placement = DevicePixelGrid::of(owner, g);
    if (placement.scale <= 0.0f)
        return;

    if (image.isNull() || placement != grid)
    {
        image = juce::Image(juce::Image::ARGB, placement.width, placement.height, true);
        grid = placement;
        invalidArea = image.getBounds();
    }

    if (!invalidArea.isEmpty())
    {
        // Only the image's pixels a repaint touched are drawn again, clipped in image pixels, so
        // they come out exactly as a redraw of the whole image would draw them.
        invalidArea.clipTo(image.getBounds());
        for (const auto& area : invalidArea)
            image.clear(area);
        juce::Graphics imageGraphics(image);
        imageGraphics.reduceClipRegion(invalidArea);
        imageGraphics.addTransform(grid.toImage());
        owner.paintEntireComponent(imageGraphics, true);
        invalidArea.clear();
    }

    grid.draw(g, image, owner.getAlpha());
}

bool PixelAlignedCache::invalidateAll()
{
    invalidArea = image.getBounds();
    return true;
}

bool PixelAlignedCache::invalidate(const juce::Rectangle<int>& area)
{
    // The area in the image's pixels, widened to whole pixels and by one more for antialiased edges
    // that reach past the area a component asked to repaint.
    invalidArea.add(area.toFloat().transformedBy(grid.toImage()).getSmallestIntegerContainer().expanded(1));
    return true;
}

void PixelAlignedCache::releaseResources()
{
    image = {};
    invalidArea.clear();
}
