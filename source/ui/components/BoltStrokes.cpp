#include "ui/components/BoltStrokes.h"

#include "ui/components/LightningBolt.h"

namespace
{
// Blends a solid colour through an edge table as the renderer's solid fill does on ARGB pixels:
// partly covered pixels and runs scale the colour's alpha by their coverage, and an opaque run is
// written rather than blended.
struct SolidFill
{
    SolidFill(const juce::Image::BitmapData& pixels, juce::PixelARGB fillColour)
        : data(pixels), colour(fillColour)
    {
    }

    void setEdgeTableYPos(int y) noexcept
    {
        line = reinterpret_cast<juce::PixelARGB*>(data.getLinePointer(y));
    }

    void handleEdgeTablePixel(int x, int alphaLevel) const noexcept
    {
        line[x].blend(colour, static_cast<juce::uint32>(alphaLevel));
    }

    void handleEdgeTablePixelFull(int x) const noexcept { line[x].blend(colour); }

    void handleEdgeTableLine(int x, int width, int alphaLevel) const noexcept
    {
        auto scaled = colour;
        scaled.multiplyAlpha(alphaLevel);
        run(x, width, scaled);
    }

    void handleEdgeTableLineFull(int x, int width) const noexcept { run(x, width, colour); }

    void run(int x, int width, juce::PixelARGB runColour) const noexcept
    {
        auto* pixel = line + x;
        if (runColour.getAlpha() >= 0xff)
            for (int i = 0; i < width; ++i)
                pixel[i].set(runColour);
        else
            for (int i = 0; i < width; ++i)
                pixel[i].blend(runColour);
    }

    const juce::Image::BitmapData& data;
    const juce::PixelARGB colour;
    juce::PixelARGB* line = nullptr;
};

// Turns each stroke into its edge table, as Graphics::strokePath and the renderer's fillPath would
// through `clip`.
struct EdgeTableCollector : LightningBolt::StrokeSink
{
    EdgeTableCollector(const juce::EdgeTable& areaClip, const juce::AffineTransform& transform)
        : clip(areaClip), toPixels(transform), pixelScale(std::sqrt(std::abs(transform.getDeterminant())))
    {
    }

    void stroke(const juce::Path& path, const juce::PathStrokeType& type, juce::Colour colour,
                float alphaAtFullBrightness) override
    {
        juce::Path outline;
        type.createStrokedPath(outline, path, {}, pixelScale);
        const auto bounds = clip.getMaximumBounds();
        if (outline.isEmpty() ||
            !outline.getBoundsTransformed(toPixels).getSmallestIntegerContainer().intersects(bounds))
            return;
        juce::EdgeTable coverage(bounds, outline, toPixels);
        coverage.clipToEdgeTable(clip);
        if (!coverage.isEmpty())
            strokes.push_back({std::move(coverage), colour, alphaAtFullBrightness});
    }

    const juce::EdgeTable& clip;
    const juce::AffineTransform toPixels;
    const float pixelScale;
    std::vector<BoltStrokes::Stroke> strokes;
};
} // namespace

bool BoltStrokes::Shape::operator==(const Shape& other) const
{
    return seed == other.seed && kind == other.kind && area == other.area && target == other.target &&
           clipArea == other.clipArea && cutouts == other.cutouts && toPixels == other.toPixels &&
           pixelBounds == other.pixelBounds;
}

void BoltStrokes::update(const Shape& shape)
{
    if (built && shape == shown)
        return;

    // The clip as the renderer builds it from a rectangle and then each path in turn.
    juce::EdgeTable clip(shape.pixelBounds);
    clip.clipToEdgeTable(juce::EdgeTable(clip.getMaximumBounds(), shape.clipArea, shape.toPixels));
    for (const auto& cutout : shape.cutouts)
        clip.clipToEdgeTable(juce::EdgeTable(clip.getMaximumBounds(), cutout, shape.toPixels));

    EdgeTableCollector collector(clip, shape.toPixels);
    juce::Random random(static_cast<juce::int64>(shape.seed));
    const LightningBolt::Strike strike{shape.area, shape.target, 1.0f};
    if (shape.kind == 2)
        LightningBolt::traceStrong(collector, strike, random);
    else
        LightningBolt::traceOrdinary(collector, strike, shape.kind, shape.seed, random);

    strokes = std::move(collector.strokes);
    reachedPixels = {};
    for (const auto& stroke : strokes)
        reachedPixels = reachedPixels.getUnion(stroke.coverage.getMaximumBounds());
    shown = shape;
    built = true;
}

void BoltStrokes::clear()
{
    strokes.clear();
    reachedPixels = {};
    built = false;
}

void BoltStrokes::fill(juce::Image& picture, float intensity) const
{
    jassert(picture.getFormat() == juce::Image::ARGB);
    if (strokes.empty() || !picture.getBounds().contains(reachedPixels))
        return;
    const juce::Image::BitmapData pixels(picture, juce::Image::BitmapData::readWrite);
    for (const auto& stroke : strokes)
    {
        SolidFill fill(pixels,
                       stroke.colour.withAlpha(stroke.alphaAtFullBrightness * intensity).getPixelARGB());
        stroke.coverage.iterate(fill);
    }
}
