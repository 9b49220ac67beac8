#include "ui/editor/JittleAudioProcessorEditor.h"

#include "ui/components/FlashBlend.h"
#include "ui/components/Fonts.h"
#include "ui/components/Palette.h"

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
} // namespace

void JittleAudioProcessorEditor::paint(juce::Graphics& g)
{
    // The background never changes at a given size, but its gradient over the whole window is the
    // most expensive fill of a frame; it is drawn once per size into an image at the screen's pixel
    // density and copied from there. While the panel is drawn at full alpha its surface goes into
    // the same image, so a bolt's repaint of the panel does not fill the panel's area twice; a
    // dimmed panel draws its own surface, inside its transparency.
    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int imageWidth = juce::roundToInt(static_cast<float>(getWidth()) * pixelScale);
    const int imageHeight = juce::roundToInt(static_cast<float>(getHeight()) * pixelScale);
    if (imageWidth <= 0 || imageHeight <= 0)
        return;
    const bool withPanelSurface = !panel.getState().drawsSurface;
    if (backgroundCache.getWidth() != imageWidth || backgroundCache.getHeight() != imageHeight ||
        backgroundCacheScale != scale * pixelScale || backgroundHasPanelSurface != withPanelSurface)
    {
        // Opaque, so copying it is a plain copy rather than a blend.
        backgroundCache = juce::Image(juce::Image::RGB, imageWidth, imageHeight, false);
        juce::Graphics cacheGraphics(backgroundCache);
        cacheGraphics.addTransform(juce::AffineTransform::scale(pixelScale));
        {
            juce::Graphics::ScopedSaveState unscaled(cacheGraphics);
            paintBackground(cacheGraphics);
        }
        if (withPanelSurface)
        {
            cacheGraphics.addTransform(juce::AffineTransform::scale(scale));
            SectionPanel::paintSurface(cacheGraphics, panel.getBounds().toFloat());
        }
        backgroundCacheScale = scale * pixelScale;
        backgroundHasPanelSurface = withPanelSurface;
        backgroundArgb = {};
        flashBeneathPanelSource = {};
    }
    const bool flashBeneath = withPanelSurface && panel.boltShowing();
    if (!flashBeneath)
    {
        // Nothing to blend until the next bolt: the window keeps no picture it does not show.
        backgroundArgb = flashBeneathPanel = backgroundFlashFrame = flashBeneathPanelSource = {};
        backgroundFlashAlpha = -1;
    }
    const auto& picture = flashBeneath ? backgroundWithFlash(g, pixelScale) : backgroundCache;
    g.drawImageTransformed(picture, juce::AffineTransform::scale(1.0f / pixelScale));
}

// The panel's flash, blended into the background here rather than over it by the panel, so that a
// bolt's frame writes the panel's pixels once instead of twice, and with a cheaper blend. The flash
// passes through the panel's clip once per bolt, into an image on the background's pixel grid; each
// frame then blends that at the bolt's brightness as the renderer would have blended the flash.
const juce::Image& JittleAudioProcessorEditor::backgroundWithFlash(juce::Graphics& g, float pixelScale)
{
    // The panel's grid as the panel sees it while it paints: under its own transform.
    const auto grid = [&]
    {
        juce::Graphics::ScopedSaveState underPanelTransform(g);
        g.addTransform(panel.getTransform());
        return DevicePixelGrid::of(panel, g);
    }();
    if (grid.scale <= 0.0f)
        return backgroundCache;
    const auto& flash = panel.flashPicture(grid);

    if (flashBeneathPanelSource != flash)
    {
        if (backgroundArgb.isNull())
            backgroundArgb = backgroundCache.convertedToFormat(juce::Image::ARGB);
        if (flashBeneathPanel.getBounds() != backgroundCache.getBounds())
            flashBeneathPanel =
                juce::Image(juce::Image::ARGB, backgroundCache.getWidth(), backgroundCache.getHeight(), true);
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
                        .getIntersection(backgroundCache.getBounds());
        flashBeneathPanelSource = flash;
        backgroundFlashFrame = backgroundArgb.createCopy();
        backgroundFlashAlpha = -1;
    }

    const int alpha =
        juce::Colours::black.withAlpha(juce::jmin(panel.getState().boltIntensity, 1.0f)).getAlpha();
    if (alpha != backgroundFlashAlpha)
    {
        FlashBlend::blend(backgroundArgb, flashBeneathPanel, backgroundFlashFrame, flashArea, alpha);
        backgroundFlashAlpha = alpha;
    }
    return backgroundFlashFrame;
}

void JittleAudioProcessorEditor::paintBackground(juce::Graphics& g)
{
    // A host may impose a size beyond the largest scale; the window is opaque, so whatever the
    // scaled picture does not cover still gets a colour, as do the edges the scaled picture only
    // partly covers.
    g.fillAll(Palette::backgroundBottom);

    g.addTransform(juce::AffineTransform::scale(scale));

    const auto width = static_cast<float>(designWidth);
    const auto height = static_cast<float>(designHeight);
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
