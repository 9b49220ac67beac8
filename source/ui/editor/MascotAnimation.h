#pragma once

#include "ui/components/ZappyMascot.h"

#include <juce_core/juce_core.h>

// How the mascot moves, one tick at a time: it follows the effect amounts and the engine's activity,
// jolts on every new sketch step (and glitches, the more the higher REVERSE is), and while a knob is
// dragged it acts out that knob's word, bouncing when the knob is let go. The eyes' zaps are the
// lightning's and are not set here.
//
// The random draws come from the editor's animation generator, which the lightning shares: a tick
// runs follow(), then the lightning, then settle(), so a seeded generator replays the same frames.
class MascotAnimation
{
public:
    struct Inputs
    {
        float activity = 0.0f; // the engine's activity level, 0..1
        float stop = 0.0f;     // the raw amounts of the effects the figure reflects
        float repeat = 0.0f;
        float scratch = 0.0f;
        float liquid = 0.0f;
        float reverse = 0.0f;
        int sketchStep = -1; // the engine's sketch step, -1 for none
    };

    explicit MascotAnimation(juce::Random& randomSource) : random(randomSource) {}

    // A knob's drag names the word the figure acts out while it lasts; its release bounces the
    // figure and blinks both eyes.
    void startWord(const juce::String& word) { heldWord = word; }
    void endWord();
    // Drawing on the pad, or loading a shape, keeps the SKETCH look for a moment after it.
    void holdSketch();

    // The first half of a tick: follows the processor. True when the activity kicked (jumped by more
    // than a quarter, or a new sketch step began), which may fire a bolt.
    bool follow(const Inputs& inputs);
    // The second half: flashes fade and the words' looks move toward the word held.
    void settle();

    const ZappyMascot::State& getState() const noexcept { return state; }
    const juce::String& getWord() const noexcept { return heldWord; }

private:
    juce::Random& random;
    ZappyMascot::State state;
    juce::String heldWord;
    float smoothedActivity = 0.0f;
    float previousActivity = 0.0f;
    int lastSketchStep = -1;
    int sketchHoldTicks = 0;
    int gateTicks = 0;
};
