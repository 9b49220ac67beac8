/*
 * Checks an ARGB picture's alpha channel for fully opaque pixels. isOpaque tests every pixel of a
 * rectangle, and opaqueCore grows a rectangle outward from the centre pixel. Both read through a
 * read-only BitmapData and alphaAt.
 */
#include "ui/components/PictureCoverage.h"

#include <vector>

namespace PictureCoverage
{
namespace
{
juce::uint8 alphaAt(const juce::Image::BitmapData& data, int x, int y)
{
    // The pixel is read as PixelARGB, which holds only for ARGB pictures, as both callers assert.
    return reinterpret_cast<const juce::PixelARGB*>(data.getPixelPointer(x, y))->getAlpha();
}
} // namespace

bool isOpaque(const juce::Image& picture, juce::Rectangle<int> area)
{
    jassert(picture.getFormat() == juce::Image::ARGB);
    // Clipping keeps every read inside the bitmap; an area wholly outside becomes empty, the loops
    // are skipped and the result is true.
    area = area.getIntersection(picture.getBounds());
    const juce::Image::BitmapData data(picture, juce::Image::BitmapData::readOnly);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (alphaAt(data, x, y) != 0xff)
                return false;
    return true;
}

juce::Rectangle<int> opaqueCore(const juce::Image& picture)
{
    jassert(picture.getFormat() == juce::Image::ARGB);
    const int width = picture.getWidth();
    const int height = picture.getHeight();
    const int cx = width / 2;
    const int cy = height / 2;
    if (width <= 0 || height <= 0)
        return {};

    const juce::Image::BitmapData data(picture, juce::Image::BitmapData::readOnly);
    const auto opaque = [&data](int x, int y) { return alphaAt(data, x, y) == 0xff; };
    if (!opaque(cx, cy))
        return {};

    // The opaque run through the centre column on each row, over the rows where the column is opaque.
    int top = cy;
    // top and bottom end as the half-open span of rows whose centre-column pixel is opaque, the
    // centre row included.
    while (top > 0 && opaque(cx, top - 1))
        --top;
    int bottom = cy + 1;
    while (bottom < height && opaque(cx, bottom))
        ++bottom;
    std::vector<int> runLeft(static_cast<size_t>(bottom - top)), runRight(runLeft.size());
    for (int y = top; y < bottom; ++y)
    {
        int left = cx;
        while (left > 0 && opaque(left - 1, y))
            --left;
        int right = cx + 1;
        while (right < width && opaque(right, y))
            ++right;
        runLeft[static_cast<size_t>(y - top)] = left;
        runRight[static_cast<size_t>(y - top)] = right;
    }

    // The rows from y0 down to y1 share the narrowest of their runs; keep the largest such rectangle.
    juce::Rectangle<int> best;
    int upperLeft = 0, upperRight = width;
    // upperLeft and upperRight carry the narrowest run from cy up to y0, so every candidate
    // includes the centre row. For example, a centre row 8 wide between rows 2 wide gives 8×1 = 8
    // against 2×3 = 6, and the single row wins.
    for (int y0 = cy; y0 >= top; --y0)
    {
        upperLeft = juce::jmax(upperLeft, runLeft[static_cast<size_t>(y0 - top)]);
        upperRight = juce::jmin(upperRight, runRight[static_cast<size_t>(y0 - top)]);
        int left = upperLeft, right = upperRight;
        for (int y1 = cy; y1 < bottom; ++y1)
        {
            left = juce::jmax(left, runLeft[static_cast<size_t>(y1 - top)]);
            right = juce::jmin(right, runRight[static_cast<size_t>(y1 - top)]);
            const juce::Rectangle<int> candidate(left, y0, right - left, y1 + 1 - y0);
            // The strict comparison keeps the first found of equal areas.
            if (candidate.getWidth() * candidate.getHeight() > best.getWidth() * best.getHeight())
                best = candidate;
        }
    }
    return best;
}
} // namespace PictureCoverage
