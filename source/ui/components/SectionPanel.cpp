#include "SectionPanel.h"

#include "Fonts.h"
#include "LightningBolt.h"

namespace
{
constexpr float cornerSize = 14.0f;

// Kinds other than 1 (ordinary with side bolts) and 2 (strong) draw the plain ordinary bolt.
int effectiveKind(int kind)
{
    return (kind == 1 || kind == 2) ? kind : 0;
}
} // namespace

SectionPanel::SectionPanel(juce::String titleText, juce::Colour accentColour)
    : title(std::move(titleText)), accent(accentColour)
{
}

bool SectionPanel::State::operator==(const State& other) const
{
    return boltIntensity == other.boltIntensity && boltSeed == other.boltSeed && boltKind == other.boltKind &&
           boltTarget == other.boltTarget && drawsSurface == other.drawsSurface;
}

void SectionPanel::setState(const State& newState)
{
    if (newState == state)
        return;
    state = newState;
    repaint();
}

void SectionPanel::setPillCutouts(const juce::Array<juce::Rectangle<float>>& cutouts)
{
    if (cutouts == pillCutouts)
        return;
    pillCutouts = cutouts;
    repaint();
}

void SectionPanel::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const float x = bounds.getX();
    const float y = bounds.getY();
    const float w = bounds.getWidth();
    const float h = bounds.getHeight();

    if (state.drawsSurface)
        paintSurface(g, bounds);

    if (boltShowing())
        paintBolt(g);
    else
    {
        flashLayer = {};
        strokes.clear();
    }

    // The border keeps to the panel's edges and rounded corners. The mascot's repaint, on every
    // frame it moves, lies well inside them: building the border's stroke there would change no
    // pixel. The margin covers antialiasing and the clip's bounds rounded to whole units.
    constexpr float borderReach = cornerSize + 3.0f;
    if (!bounds.reduced(borderReach).contains(g.getClipBounds().toFloat()))
    {
        g.setColour(accent.withAlpha(0.45f));
        g.drawRoundedRectangle(x + 0.75f, y + 0.75f, juce::jmax(w - 1.5f, 0.0f), juce::jmax(h - 1.5f, 0.0f),
                               cornerSize, 1.5f);
    }

    g.setColour(accent);
    g.setFont(makeFont(17.0f, juce::Font::bold));
    g.drawText(title, juce::Rectangle<int>(18, 10, juce::jmax(getWidth() - 90, 0), 22),
               juce::Justification::centredLeft, true);
}

void SectionPanel::paintBolt(juce::Graphics& g)
{
    // Brightness is an alpha factor; anything above 1 would only saturate.
    const float intensity = juce::jmin(state.boltIntensity, 1.0f);
    const int kind = effectiveKind(state.boltKind);
    const auto bounds = getLocalBounds().toFloat();

    // The flash fills most of the panel and only fades while a bolt lasts: it is drawn once per
    // shape, at full brightness, into an image on the screen's pixel grid, and every frame copies
    // that with the brightness as its alpha (here, or beneath the panel by its owner).
    const auto grid = DevicePixelGrid::of(*this, g);
    if (grid.scale <= 0.0f)
        return;
    // Without its surface the panel's owner draws the flash and the strokes beneath it.
    if (!state.drawsSurface)
        return;
    grid.draw(g, flashPicture(grid), intensity);

    // The strokes overlap each other, so they are drawn at the frame's brightness.
    juce::Graphics::ScopedSaveState saveState(g);
    clipToBoltArea(g, bounds);
    juce::Random random(static_cast<juce::int64>(state.boltSeed));
    const LightningBolt::Strike strike{bounds, state.boltTarget, intensity};
    if (kind == 2)
        LightningBolt::drawStrong(g, strike, random);
    else
        LightningBolt::drawOrdinary(g, strike, kind, state.boltSeed, random);
}

bool SectionPanel::boltShowing() const
{
    return state.boltIntensity > 0.02f && state.boltTarget.getWidth() > 0.0f &&
           state.boltTarget.getHeight() > 0.0f;
}

const juce::Image& SectionPanel::flashPicture(const DevicePixelGrid& grid)
{
    const auto bounds = getLocalBounds().toFloat();
    const int kind = effectiveKind(state.boltKind);
    const FlashShape shape{kind == 2, state.boltTarget.getBottom(), pillCutouts, grid};
    if (flashLayer.isNull() || !(shape == shownFlash))
    {
        flashLayer = juce::Image(juce::Image::ARGB, grid.width, grid.height, true);
        juce::Graphics layerGraphics(flashLayer);
        layerGraphics.addTransform(grid.toImage());
        clipToBoltArea(layerGraphics, bounds);
        LightningBolt::drawFlash(layerGraphics, {bounds, state.boltTarget, 1.0f}, kind);
        shownFlash = shape;
    }
    return flashLayer;
}

const BoltStrokes& SectionPanel::boltStrokes(const juce::AffineTransform& toPixels,
                                             juce::Rectangle<int> pixelBounds)
{
    const auto bounds = getLocalBounds().toFloat();
    strokes.update({state.boltSeed, effectiveKind(state.boltKind), bounds, state.boltTarget,
                    boltAreaOutline(bounds), boltAreaCutouts(bounds), toPixels, pixelBounds});
    return strokes;
}

bool SectionPanel::FlashShape::operator==(const FlashShape& other) const
{
    return strong == other.strong && targetBottom == other.targetBottom && cutouts == other.cutouts &&
           grid == other.grid;
}

void SectionPanel::paintSurface(juce::Graphics& g, juce::Rectangle<float> bounds)
{
    g.setColour(Palette::surface.withAlpha(0.72f));
    g.fillRoundedRectangle(bounds, cornerSize);
}

// The bolt shows everywhere inside the rounded panel except inside the pill cutouts. Each cutout
// is removed by its own even-odd clip (a frame around the panel with the cutout as a hole), so
// cutouts that overlap each other stay holes instead of cancelling out.
void SectionPanel::clipToBoltArea(juce::Graphics& g, juce::Rectangle<float> bounds) const
{
    g.reduceClipRegion(boltAreaOutline(bounds));
    for (const auto& withoutCutout : boltAreaCutouts(bounds))
        g.reduceClipRegion(withoutCutout);
}

juce::Path SectionPanel::boltAreaOutline(juce::Rectangle<float> bounds) const
{
    juce::Path panelShape;
    panelShape.addRoundedRectangle(bounds, cornerSize);
    return panelShape;
}

juce::Array<juce::Path> SectionPanel::boltAreaCutouts(juce::Rectangle<float> bounds) const
{
    juce::Array<juce::Path> paths;
    for (const auto& cutout : pillCutouts)
    {
        if (cutout.isEmpty() || !cutout.intersects(bounds))
            continue;

        juce::Path withoutCutout;
        withoutCutout.setUsingNonZeroWinding(false);
        withoutCutout.addRectangle(bounds.getUnion(cutout).expanded(1.0f));
        withoutCutout.addRoundedRectangle(cutout, cutout.getHeight() / 2.0f);
        paths.add(withoutCutout);
    }
    return paths;
}
