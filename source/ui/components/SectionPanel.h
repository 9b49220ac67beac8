#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "BoltStrokes.h"
#include "DevicePixelGrid.h"
#include "Palette.h"

// The large rounded panel that frames most of the window's controls. Besides its surface, border
// and title it draws the lightning bolt that the editor fires at the mascot: the bolt's shape is a
// pure function of its seed, kind and target, so repaints while it fades keep the same geometry.
class SectionPanel : public juce::Component
{
public:
    SectionPanel(juce::String titleText, juce::Colour accentColour);

    // What changes while the window runs: the bolt that is showing and whether the panel draws its
    // own surface.
    struct State
    {
        float boltIntensity = 0.0f; // brightness; the bolt shows above 0.02
        int boltSeed = 1;
        int boltKind = 0; // 0 ordinary, 1 ordinary with side bolts, 2 strong
        juce::Rectangle<float> boltTarget;
        // Off when the owner has already drawn the surface beneath the panel (with paintSurface), and
        // with it the bolt's flash (flashPicture) and strokes (boltStrokes), so a repaint of the
        // panel does not fill its whole area twice.
        bool drawsSurface = true;

        bool operator==(const State& other) const;
    };

    // Repaints only when the state differs from the one shown.
    void setState(const State& newState);
    const State& getState() const noexcept { return state; }

    // Where the pills sit on the panel: the bolt leaves them readable.
    void setPillCutouts(const juce::Array<juce::Rectangle<float>>& cutouts);

    void paint(juce::Graphics& g) override;

    // A bolt bright enough to draw, with a target to strike.
    bool boltShowing() const;
    // The flash of the bolt showing at full brightness, on the panel's pixel grid `grid` (drawn back
    // with grid.draw at the bolt's intensity); built once per shape and kept while the bolt lasts.
    const juce::Image& flashPicture(const DevicePixelGrid& grid);

    // The strokes of the bolt showing, for a picture the panel's units reach through `toPixels`
    // (composed as the renderer composes the panel's transform) within `pixelBounds`; built once
    // per shape and kept while the bolt lasts.
    const BoltStrokes& boltStrokes(const juce::AffineTransform& toPixels, juce::Rectangle<int> pixelBounds);

    // The panel's translucent rounded surface for `bounds`, in the coordinates of `g`.
    static void paintSurface(juce::Graphics& g, juce::Rectangle<float> bounds);

private:
    // What a bolt's flash looks like at full brightness depends on.
    struct FlashShape
    {
        bool strong = false;
        float targetBottom = 0.0f;
        juce::Array<juce::Rectangle<float>> cutouts;
        DevicePixelGrid grid;

        bool operator==(const FlashShape& other) const;
    };

    void paintBolt(juce::Graphics& g);
    void clipToBoltArea(juce::Graphics& g, juce::Rectangle<float> bounds) const;
    // The paths clipToBoltArea reduces the clip by, in order: the panel's outline, then one even-odd
    // path per cutout.
    juce::Path boltAreaOutline(juce::Rectangle<float> bounds) const;
    juce::Array<juce::Path> boltAreaCutouts(juce::Rectangle<float> bounds) const;

    const juce::String title;
    const juce::Colour accent;
    State state;
    juce::Array<juce::Rectangle<float>> pillCutouts;

    juce::Image flashLayer; // the flash of the bolt showing, at full brightness; released once it has faded
    FlashShape shownFlash;
    BoltStrokes strokes; // the bolt showing's, when its owner draws them; released once it has faded

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SectionPanel)
};
