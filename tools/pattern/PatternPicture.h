#pragma once

#include "pattern/Pattern.h"
#include "pattern/PatternCaption.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

// The input and what the processor made of it, over the pattern's timeline.
struct RenderedAudio
{
    juce::AudioBuffer<float> input, output;
};

// The lanes of one pattern under a bar ruler, the sketch under them, and with audio the two waveforms.
juce::Image paintPattern(const Pattern& pattern, const PatternCaption& caption, const RenderedAudio* audio);

// One strip per pattern (seed), labelled with its seed.
juce::Image paintSeedSheet(const std::vector<Pattern>& patterns, const PatternCaption& caption);
