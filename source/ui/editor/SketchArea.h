#pragma once

#include "ui/components/GrooveBar.h"
#include "ui/components/SketchPad.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The sketch pad with its caption and the groove bar under it, and the heights the pad last showed.
struct SketchArea
{
    explicit SketchArea(juce::AudioProcessorValueTreeState& apvts) : pad(apvts) {}

    juce::Label caption;
    SketchPad pad;
    GrooveBar grooveBar{pad};
    SketchPad::Heights shownHeights{};
};
