/*
 * Builds a bolt's strokes once as recorded coverage runs and replays them each frame. update()
 * first builds the clip from the shape's pixel bounds, clip area and cutouts. LightningBolt then
 * traces the bolt into an EdgeTableCollector, which turns each stroke into an edge table cut to
 * that clip and records the table's runs through a RunRecorder. fill() blends each stroke's runs
 * into an ARGB picture with fillRuns at the stroke's colour and the frame's brightness. update()
 * rebuilds only when the shape differs from the one last built, and clear() forces the next call
 * to rebuild.
 */
#include "ui/components/BoltStrokes.h"

#include "ui/components/LightningBolt.h"

namespace
{
// The coverage level iterate() reports for a fully covered pixel or run, on the same scale as
// Run::level.
constexpr int fullyCovered = 256;

// Records the steps of the renderer's walk over an edge table.
struct RunRecorder
{
    // The walk sets the row before that row's pixels, so each run recorded takes the row last set.
    void setEdgeTableYPos(int newY) noexcept { y = newY; }
    void handleEdgeTablePixel(int x, int alphaLevel) { runs.push_back({y, x, 0, alphaLevel}); }
    void handleEdgeTablePixelFull(int x) { runs.push_back({y, x, 0, fullyCovered}); }
    void handleEdgeTableLine(int x, int width, int alphaLevel) { runs.push_back({y, x, width, alphaLevel}); }
    void handleEdgeTableLineFull(int x, int width) { runs.push_back({y, x, width, fullyCovered}); }

    int y = 0;
    std::vector<BoltStrokes::Run> runs;
};

// Blends a solid colour along recorded runs as the renderer's solid fill does on ARGB pixels: a
// partly covered pixel blends the colour at its level, a partly covered run the colour with its
// alpha scaled by the level, and an opaque run is written rather than blended.
void fillRuns(const juce::Image::BitmapData& pixels, const std::vector<BoltStrokes::Run>& runs,
              juce::PixelARGB colour)
{
    for (const auto& run : runs)
    {
        // fill() calls this only when the picture holds every run, since the pointer is not
        // checked against the image.
        auto* pixel = reinterpret_cast<juce::PixelARGB*>(pixels.getPixelPointer(run.x, run.y));
        if (run.width == 0)
        {
            if (run.level == fullyCovered)
                pixel->blend(colour);
            else
                pixel->blend(colour, static_cast<juce::uint32>(run.level));
            continue;
        }
        auto runColour = colour;
        // A partly covered run scales the colour's alpha by its level, and only a run still opaque
        // after that is written straight over the pixels.
        if (run.level != fullyCovered)
            runColour.multiplyAlpha(run.level);
        if (runColour.getAlpha() >= 0xff)
            for (int i = 0; i < run.width; ++i)
                pixel[i].set(runColour);
        else
            for (int i = 0; i < run.width; ++i)
                pixel[i].blend(runColour);
    }
}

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
        // Flattened at the transform's scale: a transform scaling by 2 has determinant 4, so
        // curves are flattened as for 2 pixels per unit.
        type.createStrokedPath(outline, path, {}, pixelScale);
        const auto bounds = clip.getMaximumBounds();
        // An outline whose pixel bounds miss the clip is dropped before any table is built.
        if (outline.isEmpty() ||
            !outline.getBoundsTransformed(toPixels).getSmallestIntegerContainer().intersects(bounds))
            return;
        juce::EdgeTable coverage(bounds, outline, toPixels);
        coverage.clipToEdgeTable(clip);
        if (coverage.isEmpty())
            return;
        RunRecorder recorder;
        coverage.iterate(recorder);
        // A stroke with no runs is not kept, so fill() never visits an empty stroke.
        if (!recorder.runs.empty())
            strokes.push_back({std::move(recorder.runs), colour, alphaAtFullBrightness});
    }

    const juce::EdgeTable& clip;
    const juce::AffineTransform toPixels;
    const float pixelScale;
    std::vector<BoltStrokes::Stroke> strokes;
};
} // namespace

bool BoltStrokes::Shape::operator==(const Shape& other) const
{
    // Every field counts, paths included, so any change to the area, cutouts or transform
    // rebuilds.
    return seed == other.seed && kind == other.kind && area == other.area && target == other.target &&
           clipArea == other.clipArea && cutouts == other.cutouts && toPixels == other.toPixels &&
           pixelBounds == other.pixelBounds;
}

void BoltStrokes::update(const Shape& shape)
{
    // A rebuild is skipped only after a build with an equal shape, never straight after clear().
    if (built && shape == shown)
        return;

    // The clip as the renderer builds it from a rectangle and then each path in turn.
    juce::EdgeTable clip(shape.pixelBounds);
    clip.clipToEdgeTable(juce::EdgeTable(clip.getMaximumBounds(), shape.clipArea, shape.toPixels));
    for (const auto& cutout : shape.cutouts)
        clip.clipToEdgeTable(juce::EdgeTable(clip.getMaximumBounds(), cutout, shape.toPixels));

    EdgeTableCollector collector(clip, shape.toPixels);
    // Seeded from the shape, so the tracing draws the same random sequence for the same shape.
    juce::Random random(static_cast<juce::int64>(shape.seed));
    const LightningBolt::Strike strike{shape.area, shape.target, 1.0f};
    if (shape.kind == 2)
        LightningBolt::traceStrong(collector, strike, random);
    else
        LightningBolt::traceOrdinary(collector, strike, shape.kind, shape.seed, random);

    strokes = std::move(collector.strokes);
    reachedPixels = {};
    // A single pixel (width 0) still reaches one pixel: a run at x 10 of width 0 adds {10, y, 1,
    // 1}.
    for (const auto& stroke : strokes)
        for (const auto& run : stroke.runs)
            reachedPixels = reachedPixels.getUnion({run.x, run.y, juce::jmax(run.width, 1), 1});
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
    // Nothing is drawn unless the picture contains every pixel the runs reach.
    if (strokes.empty() || !picture.getBounds().contains(reachedPixels))
        return;
    const juce::Image::BitmapData pixels(picture, juce::Image::BitmapData::readWrite);
    for (const auto& stroke : strokes)
        fillRuns(pixels, stroke.runs,
                 stroke.colour.withAlpha(stroke.alphaAtFullBrightness * intensity).getPixelARGB());
}
