#pragma once

#include "ui/editor/LightningSchedule.h"
#include "ui/editor/MascotAnimation.h"

#include <juce_core/juce_core.h>

// The window's animation state, driven by the timer's tick. The mascot and the lightning draw from one
// generator, so that a seed replays a whole frame.
struct WindowAnimation
{
    juce::Random random;
    MascotAnimation mascot{random};
    LightningSchedule lightning{random};
};
