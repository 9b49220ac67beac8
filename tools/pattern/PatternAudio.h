#pragma once

#include "common/CommandLineError.h"
#include "pattern/Pattern.h"
#include "pattern/PatternPicture.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// The input file's audio and rate; a file that cannot be read is refused with exit code 1.
struct InputAudio
{
    juce::AudioBuffer<float> audio;
    double sampleRate = 0.0;
};
std::optional<InputAudio> readInputAudio(const juce::File& file, CommandLineError& error);

// Runs the input, cut or padded with silence to the timeline, through the processor as the renderer
// does (same host blocks and positions), and keeps both signals.
RenderedAudio renderPattern(juce::AudioProcessor& processor, const InputAudio& input,
                            const HostTimeline& host);
