#pragma once

#include "common/CommandLineError.h"
#include "pattern/Pattern.h"
#include "pattern/PatternPicture.h"
#include "render/WavInput.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Runs the input, cut or padded with silence to the timeline, through the processor as the renderer
// does (same host blocks and positions), and keeps both signals.
RenderedAudio renderPattern(juce::AudioProcessor& processor, const InputAudio& input,
                            const HostTimeline& host);
