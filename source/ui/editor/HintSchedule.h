#pragma once

#include <juce_core/juce_core.h>

// What the hint pill says and how visible it is. A touched control explains itself (RATE, SEED) or,
// while it has no effect, warns why (FREE, MODE, the pad); the text stays up for a while, then fades.
// A warning goes as soon as its control works again.
class HintSchedule
{
public:
    // The settings that decide whether a control has an effect.
    struct Settings
    {
        bool rateIsFree = false;
        float sketchAmount = 0.0f;
    };

    // The sketch pad's name among the parameter IDs the hints take.
    static constexpr const char* padId = "st_skpad";

    // The control `id` was touched. A control with nothing to say leaves the showing hint alone.
    void touch(const juce::String& id, const Settings& settings);
    // One frame. True when the pill's alpha moved.
    bool tick(const Settings& settings);

    const juce::String& getText() const noexcept { return text; }
    float getAlpha() const noexcept { return alpha; }
    int getTicksLeft() const noexcept { return ticksLeft; }
    // The control a showing warning is about; empty for an explanation.
    const juce::String& getWarningId() const noexcept { return warningId; }

    // False, with the warning in `warning`, while control `id` has no effect.
    static bool hasEffect(const juce::String& id, const Settings& settings, juce::String& warning);

private:
    juce::String text;
    juce::String warningId;
    int ticksLeft = 0;
    // Counted here rather than read back from the pill: JUCE 7 keeps a component's alpha in eight
    // bits, which would round every step of the fade.
    float alpha = 0.0f;
};
