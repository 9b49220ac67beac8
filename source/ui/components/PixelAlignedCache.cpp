#include "ui/components/PixelAlignedCache.h"

#include "ui/components/PictureCoverage.h"

#include <cmath>
#include <cstring>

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
        opaqueArea = {};
    }

    if (!invalidArea.isEmpty())
    {
        invalidArea.clipTo(image.getBounds());
        if (invalidArea.containsRectangle(image.getBounds()))
            redrawWhole();
        else
            redrawPart();
        noteRedrawn(invalidArea);
        invalidArea.clear();
    }

    grid.draw(g, image, owner.getAlpha());
}

void PixelAlignedCache::redrawWhole()
{
    image.clear(image.getBounds());
    juce::Graphics imageGraphics(image);
    imageGraphics.addTransform(grid.toImage());
    owner.paintEntireComponent(imageGraphics, true);
}

// Only the image's pixels a repaint touched are drawn again, each rectangle of them on its own: the
// renderer builds every path's edges over all the rows of the clip's bounds, so the sketch pad's small
// marks drawn together with a full-height column would cost as much as a second column. The renderer
// also rounds the coverage of the pixels along a clip's edge a level or two short of what a paint of
// the whole image gives them (an opaque picture would come back with a seam of nearly opaque pixels):
// each rectangle is drawn with a margin into a scratch image on the same grid, and only the pixels
// inside it are kept.
void PixelAlignedCache::redrawPart()
{
    if (scratch.getBounds() != image.getBounds())
        scratch = juce::Image(juce::Image::ARGB, image.getWidth(), image.getHeight(), true);

    constexpr int clipEdgeMargin = 2;
    for (const auto& area : invalidArea)
    {
        const auto widened = area.expanded(clipEdgeMargin).getIntersection(image.getBounds());
        scratch.clear(widened);
        {
            juce::Graphics scratchGraphics(scratch);
            scratchGraphics.reduceClipRegion(widened);
            scratchGraphics.addTransform(grid.toImage());
            owner.paintEntireComponent(scratchGraphics, true);
        }
        const juce::Image::BitmapData from(scratch, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to(image, juce::Image::BitmapData::writeOnly);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            std::memcpy(to.getPixelPointer(area.getX(), y), from.getPixelPointer(area.getX(), y),
                        static_cast<size_t>(area.getWidth() * to.pixelStride));
    }
}

void PixelAlignedCache::noteRedrawn(const juce::RectangleList<int>& redrawn)
{
    // Only in the redrawn areas can opaque pixels have stopped being opaque.
    bool opaqueKept = !redrawn.containsRectangle(image.getBounds()) && !opaqueArea.isEmpty();
    for (const auto& area : redrawn)
        opaqueKept = opaqueKept && PictureCoverage::isOpaque(image, area.getIntersection(opaqueArea));
    if (!opaqueKept)
        opaqueArea = PictureCoverage::opaqueCore(image);
}

juce::RectangleList<int> PixelAlignedCache::opaqueAreaOf(const juce::Component& component,
                                                         const DevicePixelGrid& placement)
{
    auto* cache = dynamic_cast<PixelAlignedCache*>(component.getCachedComponentImage());
    if (cache == nullptr || !component.isVisible() || component.getAlpha() < 1.0f || cache->image.isNull() ||
        cache->grid != placement || placement.scale <= 0.0f)
        return {};

    // A pixel's margin against rounding; what the next paint draws again may not stay opaque.
    juce::RectangleList<int> pixels(cache->opaqueArea.reduced(1));
    pixels.subtract(cache->invalidArea);

    juce::RectangleList<int> units;
    const auto toUnits = [&placement](int pixel, float offset)
    { return (static_cast<float>(pixel) - offset) / placement.scale; };
    for (const auto& area : pixels)
    {
        const auto left = static_cast<int>(std::ceil(toUnits(area.getX(), placement.offset.x)));
        const auto top = static_cast<int>(std::ceil(toUnits(area.getY(), placement.offset.y)));
        const auto right = static_cast<int>(std::floor(toUnits(area.getRight(), placement.offset.x)));
        const auto bottom = static_cast<int>(std::floor(toUnits(area.getBottom(), placement.offset.y)));
        if (right > left && bottom > top)
            units.add(juce::Rectangle<int>(left, top, right - left, bottom - top) + component.getPosition());
    }
    return units;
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
    scratch = {};
    opaqueArea = {};
    invalidArea.clear();
}
