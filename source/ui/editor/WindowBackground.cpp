#include "ui/editor/WindowBackground.h"

#include "ui/components/FlashBlend.h"
#include "ui/components/Fonts.h"
#include "ui/components/Palette.h"
#include "ui/components/PixelAlignedCache.h"

#include <cmath>

namespace
{
constexpr int numDots = 70;
constexpr juce::int64 dotSeed = 1234;

juce::Colour dotColour(int kind)
{
    switch (kind)
    {
    case 0:
        return Palette::lime;
    case 1:
        return Palette::pink;
    case 2:
        return Palette::violet;
    default:
        return Palette::cyan;
    }
}

// The same seed on every paint, so the dots never move and every window shows the same ones.
void paintDots(juce::Graphics& g, float width, float height)
{
    juce::Random random(dotSeed);
    for (int i = 0; i < numDots; ++i)
    {
        const float x = random.nextFloat() * width;
        const float y = random.nextFloat() * height;
        const float d = random.nextFloat() * 2.5f + 1.5f;
        const int kind = random.nextInt(4);
        const float alpha = random.nextFloat() * 0.07f + 0.04f;
        g.setColour(dotColour(kind).withAlpha(alpha));
        g.fillEllipse(x, y, d, d);
    }
}

// Copies only the part of a window-sized picture (at `pixelScale` pixels per unit) that the clip lets
// through: the renderer would otherwise clip the whole window's area, row by row, around the few
// areas a frame repaints. The part lands on whole pixels, so it copies pixel for pixel; it is aimed a
// fiftieth of a pixel late so that float rounding cannot leave it a hair short of its pixel.
void drawWithinClip(juce::Graphics& g, const juce::Image& picture, float pixelScale)
{
    const auto part = (g.getClipBounds().toFloat() * pixelScale)
                          .getSmallestIntegerContainer()
                          .getIntersection(picture.getBounds());
    if (part.isEmpty())
        return;
    constexpr float nudge = 0.02f;
    g.drawImageTransformed(picture.getClippedImage(part),
                           juce::AffineTransform::translation(static_cast<float>(part.getX()) + nudge,
                                                              static_cast<float>(part.getY()) + nudge)
                               .scaled(1.0f / pixelScale));
}

// The whole pixels (or units) inside an area.
juce::Rectangle<int> wholeCellsInside(juce::Rectangle<float> area)
{
    return juce::Rectangle<int>::leftTopRightBottom(
        static_cast<int>(std::ceil(area.getX())), static_cast<int>(std::ceil(area.getY())),
        static_cast<int>(std::floor(area.getRight())), static_cast<int>(std::floor(area.getBottom())));
}

// The transform the renderer paints a child with when the window's paint has been scaled by
// `pixelScale`, composed step by step as the renderer composes it (the child's transform, then its
// origin), so that paths drawn through it land on exactly the same pixels.
juce::AffineTransform childToPixels(float pixelScale, const juce::AffineTransform& childTransform,
                                    juce::Point<int> childPosition)
{
    bool onlyTranslated = true;
    juce::Point<int> offset;
    juce::AffineTransform composed;
    const auto add = [&](const juce::AffineTransform& t)
    {
        if (onlyTranslated && t.isOnlyTranslation())
        {
            const auto tx = static_cast<int>(t.getTranslationX() * 256.0f);
            const auto ty = static_cast<int>(t.getTranslationY() * 256.0f);
            if (((tx | ty) & 0xf8) == 0)
            {
                offset += juce::Point<int>(tx >> 8, ty >> 8);
                return;
            }
        }
        composed = onlyTranslated ? t.translated(offset) : t.followedBy(composed);
        onlyTranslated = false;
    };
    add(juce::AffineTransform::scale(pixelScale));
    add(childTransform);
    if (onlyTranslated)
        return juce::AffineTransform().translated(offset + childPosition);
    return juce::AffineTransform().followedBy(
        juce::AffineTransform::translation(childPosition).followedBy(composed));
}

bool sameAreas(const juce::RectangleList<int>& a, const juce::RectangleList<int>& b)
{
    if (a.getNumRectangles() != b.getNumRectangles())
        return false;
    for (int i = 0; i < a.getNumRectangles(); ++i)
        if (a.getRectangle(i) != b.getRectangle(i))
            return false;
    return true;
}
} // namespace

void WindowBackground::paint(juce::Graphics& g, juce::Point<int> size, float scale)
{
    // The gradient over the whole window is the most expensive fill of a frame, hence the picture. A
    // dimmed panel draws its own surface, inside its transparency.
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int imageWidth = juce::roundToInt(static_cast<float>(size.x) * pixelScale);
    const int imageHeight = juce::roundToInt(static_cast<float>(size.y) * pixelScale);
    if (imageWidth <= 0 || imageHeight <= 0)
        return;
    const bool withPanelSurface = !panel.getState().drawsSurface;
    if (cache.getWidth() != imageWidth || cache.getHeight() != imageHeight ||
        cacheScale != scale * pixelScale || cacheHasPanelSurface != withPanelSurface)
    {
        // Opaque, so copying it is a plain copy rather than a blend.
        cache = juce::Image(juce::Image::RGB, imageWidth, imageHeight, false);
        juce::Graphics cacheGraphics(cache);
        cacheGraphics.addTransform(juce::AffineTransform::scale(pixelScale));
        {
            juce::Graphics::ScopedSaveState unscaled(cacheGraphics);
            paintPicture(cacheGraphics, scale);
        }
        if (withPanelSurface)
        {
            cacheGraphics.addTransform(juce::AffineTransform::scale(scale));
            SectionPanel::paintSurface(cacheGraphics, panel.getBounds().toFloat());
        }
        cacheScale = scale * pixelScale;
        cacheHasPanelSurface = withPanelSurface;
        argb = {};
        flashBeneathPanelSource = {};
    }
    const bool flashBeneath = withPanelSurface && panel.boltShowing();
    if (!flashBeneath)
    {
        // Nothing to blend until the next bolt: the window keeps no picture it does not show.
        argb = flashBeneathPanel = flashFrame = flashBeneathPanelSource = {};
        flashAlpha = -1;
        flashHidden.clear();
        boltStrokesReach = {};
    }

    // What the panel's controls cover with opaque pixels need not be copied (nor the flash blended
    // there): nothing of it shows.
    const auto hidden = areasHiddenByPanelControls(g);
    const auto& picture = flashBeneath ? withFlash(g, pixelScale, hidden) : cache;
    for (const auto& area : hidden)
        g.excludeClipRegion(area);
    drawWithinClip(g, picture, pixelScale);
}

// In the window's units: where the panel's cached controls will be drawn opaque over the background.
// Only a panel at full alpha hides what lies beneath it. Every area left out makes the renderer's clip
// more complex for everything drawn beneath it, so only large ones (the sketch pad's) are worth it.
juce::RectangleList<int> WindowBackground::areasHiddenByPanelControls(juce::Graphics& g) const
{
    juce::RectangleList<int> hidden;
    if (!panel.isVisible() || panel.getAlpha() < 1.0f)
        return hidden;

    juce::Graphics::ScopedSaveState underPanelTransform(g);
    g.addTransform(panel.getTransform());
    const auto toWindow =
        juce::AffineTransform::translation(panel.getPosition().toFloat()).followedBy(panel.getTransform());
    for (auto* child : panel.getChildren())
        for (const auto& area : PixelAlignedCache::opaqueAreaOf(*child, DevicePixelGrid::of(*child, g)))
        {
            constexpr int worthLeavingOut = 100 * 100;
            const auto inside = wholeCellsInside(area.toFloat().transformedBy(toWindow));
            if (inside.getWidth() * inside.getHeight() >= worthLeavingOut)
                hidden.add(inside);
        }
    return hidden;
}

// The panel's flash, blended into the background here rather than over it by the panel, so that a
// bolt's frame writes the panel's pixels once instead of twice, and with a cheaper blend. The flash
// passes through the panel's clip once per bolt, into an image on the background's pixel grid; each
// frame then blends that at the bolt's brightness as the renderer would have blended the flash.
const juce::Image& WindowBackground::withFlash(juce::Graphics& g, float pixelScale,
                                               const juce::RectangleList<int>& hidden)
{
    // The panel's grid as the panel sees it while it paints: under its own transform.
    const auto grid = [&]
    {
        juce::Graphics::ScopedSaveState underPanelTransform(g);
        g.addTransform(panel.getTransform());
        return DevicePixelGrid::of(panel, g);
    }();
    if (grid.scale <= 0.0f)
        return cache;
    const auto& flash = panel.flashPicture(grid);

    if (flashBeneathPanelSource != flash)
    {
        if (argb.isNull())
            argb = cache.convertedToFormat(juce::Image::ARGB);
        if (flashBeneathPanel.getBounds() != cache.getBounds())
            flashBeneathPanel = juce::Image(juce::Image::ARGB, cache.getWidth(), cache.getHeight(), true);
        else
            flashBeneathPanel.clear(flashBeneathPanel.getBounds());

        juce::Graphics flashGraphics(flashBeneathPanel);
        flashGraphics.addTransform(juce::AffineTransform::scale(pixelScale));
        // The panel's place as the window paints it: its transform, its bounds as the clip, then
        // its origin.
        flashGraphics.addTransform(panel.getTransform());
        flashGraphics.reduceClipRegion(panel.getBounds());
        flashGraphics.setOrigin(panel.getPosition());
        grid.draw(flashGraphics, flash, 1.0f);
        flashArea = panel.getBounds()
                        .toFloat()
                        .transformedBy(panel.getTransform().scaled(pixelScale))
                        .getSmallestIntegerContainer()
                        .getIntersection(cache.getBounds());
        flashBeneathPanelSource = flash;
        flashFrame = argb.createCopy();
        flashAlpha = -1;
        boltStrokesReach = {};
    }

    const float intensity = juce::jmin(panel.getState().boltIntensity, 1.0f);
    const int alpha = juce::Colours::black.withAlpha(intensity).getAlpha();
    // Pixels left out while hidden show the brightness of an earlier frame: once uncovered they are
    // blended again. With the same brightness, only what the last frame's strokes covered is.
    const bool blendAll = alpha != flashAlpha || !sameAreas(hidden, flashHidden);
    // The renderer leaves out the whole pixels inside each hidden area; a pixel less on each side
    // keeps float rounding from leaving out one that is copied.
    juce::RectangleList<int> shown(flashArea);
    for (const auto& area : hidden)
        shown.subtract(wholeCellsInside(area.toFloat() * pixelScale).reduced(1));
    if (!blendAll)
        shown.clipTo(boltStrokesReach);
    for (const auto& area : shown)
        FlashBlend::blend(argb, flashBeneathPanel, flashFrame, area, alpha);
    flashAlpha = alpha;
    flashHidden = hidden;

    // The strokes, as the panel would draw them over the flash, but through the bolt's area alone:
    // through the window's clip as well, each stroke's edge table was intersected with the areas
    // left out beneath the controls on every frame.
    const auto& strokes =
        panel.boltStrokes(childToPixels(pixelScale, panel.getTransform(), panel.getPosition()), flashArea);
    strokes.fill(flashFrame, intensity);
    boltStrokesReach = strokes.reach();
    return flashFrame;
}

void WindowBackground::paintPicture(juce::Graphics& g, float scale) const
{
    // A host may impose a size beyond the largest scale; the window is opaque, so whatever the
    // scaled picture does not cover still gets a colour, as do the edges the scaled picture only
    // partly covers.
    g.fillAll(Palette::backgroundBottom);

    g.addTransform(juce::AffineTransform::scale(scale));

    const auto width = static_cast<float>(designSize.x);
    const auto height = static_cast<float>(designSize.y);
    g.setGradientFill(juce::ColourGradient(Palette::backgroundTop, 0.0f, 0.0f, Palette::backgroundBottom,
                                           0.0f, height, false));
    g.fillRect(juce::Rectangle<float>(0.0f, 0.0f, width, height));

    paintDots(g, width, height);

    g.setColour(Palette::offWhite);
    g.setFont(makeFont(26.0f, juce::Font::bold));
    g.drawText("JITTLE", juce::Rectangle<int>(24, 10, 240, 28), juce::Justification::centredLeft, true);

    g.setColour(Palette::greyViolet);
    g.setFont(makeFont(9.0f, juce::Font::bold));
    g.drawText("MAD SCIENTIST", juce::Rectangle<int>(24, 38, 240, 12), juce::Justification::centredLeft,
               false);
    g.setFont(makeFont(10.0f, juce::Font::bold));
    g.drawText("ORVANE", juce::Rectangle<int>(238, 20, 296, 14), juce::Justification::centredRight, false);

    g.setColour(Palette::surface.withAlpha(0.72f));
    g.fillRoundedRectangle(juce::Rectangle<float>(14.0f, 606.0f, 530.0f, 88.0f), 12.0f);
    g.setColour(Palette::line.withAlpha(0.8f));
    g.drawRoundedRectangle(juce::Rectangle<float>(14.5f, 606.5f, 529.0f, 87.0f), 12.0f, 1.0f);
}
