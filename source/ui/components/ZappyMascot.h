#pragma once

#include "ui/components/MascotAura.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The animated creature in the panel: a blue blob with gold lightning hair, mismatched eyes and a
// zigzag mouth. It has no behaviour of its own: the editor's timer sets its state about thirty
// times a second, and the drawing turns that into jitter, sway, squash, flicker, blinking and
// sparkles. Clicks pass through it to the panel.
class ZappyMascot : public juce::Component
{
public:
    ZappyMascot();

    // Everything the figure shows, set about thirty times a second by the editor's timer.
    struct State
    {
        float stopRepeatAmount = 0.0f;    // hair and sparkle brightness
        float scratchLiquidAmount = 0.0f; // mouth wobble
        float activity = 0.0f;            // aura brightness
        float stepPulse = 0.0f;           // jolt, aura, outline ripple, hair and sparkle brightness
        float glitchFlash = 0.0f;         // above 0.5: eyes swap sizes and stop zapping
        double animTime = 0.0;            // animation clock in seconds
        float wordActive = 0.0f;          // wobble of position and outline, eye size, hair wiggle
        float releaseBounce = 0.0f;       // squash and stretch
        float gateFlash = 0.0f;           // above 0.5: both eyes closed
        float crushLevel = 0.0f;          // pixel jitter, squarer body
        float warpLevel = 0.0f;           // rotating sway of the whole figure
        float combLevel = 0.0f;           // flatter mouth
        float grainLevel = 0.0f;          // up to four flickering sparkles
        float formantLevel = 0.0f;        // wider mouth
        float ringLevel = 0.0f;           // deeper zigzag mouth
        float chaosLevel = 0.0f;          // faster hair wiggle, two extra bolts of hair
        float sketchLevel = 0.0f;         // pupils look down and left
        float rightEyeZap = 0.0f;
        float leftEyeZap = 0.0f;
    };

    juce::Random random; // jitter; seeded randomly at construction

    // Takes the new inputs and asks for a repaint unless the figure is still and its inputs are
    // those of the last request.
    void setState(const State& newState);
    const State& getState() const noexcept { return state; }

    void paint(juce::Graphics& g) override;

    // True while the picture depends neither on the clock nor on random draws: every paint then
    // draws the same figure until an input changes.
    bool isStill() const;

private:
    // The inputs that shape a still figure, in the order of the members of State.
    std::array<float, 9> stillInputs() const;

    // Above this the whole figure sways in a rotation.
    static constexpr float warpThreshold = 0.003f;

    State state;
    MascotAura aura;
    bool shownStill = false;
    std::array<float, 9> shownInputs{};

    // Where and how large this paint's figure is; everything scales with the shorter side.
    struct Pose
    {
        float size = 0.0f;      // S: the shorter side
        float squareTop = 0.0f; // top of the centred square
        float restX = 0.0f;     // centre before jitter (the aura stays here)
        float restY = 0.0f;
        float x = 0.0f; // jittered centre of the body
        float y = 0.0f;
        float lineWidth = 0.0f;
        float time = 0.0f;
        float squashX = 1.0f;
        float squashY = 1.0f;
    };

    struct Eye
    {
        float x;
        float radius;
        float zap;
        float phase;
    };

    Pose makePose();
    float nextSigned();

    void paintAura(juce::Graphics& g, const Pose& pose);
    void paintFeet(juce::Graphics& g, const Pose& pose) const;
    juce::Path bodyOutline(const Pose& pose) const;
    void paintBody(juce::Graphics& g, const Pose& pose) const;
    void paintHair(juce::Graphics& g, const Pose& pose) const;
    void paintChaosHair(juce::Graphics& g, const Pose& pose) const;
    void paintSparkles(juce::Graphics& g, const Pose& pose) const;
    void paintGrainSparkles(juce::Graphics& g, const Pose& pose) const;
    void paintEyes(juce::Graphics& g, const Pose& pose);
    void paintEye(juce::Graphics& g, const Pose& pose, Eye eye, bool closed, float look);
    void paintMouth(juce::Graphics& g, const Pose& pose) const;
    void paintDot(juce::Graphics& g, const Pose& pose) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZappyMascot)
};
