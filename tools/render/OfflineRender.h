#pragma once

#include "render/RenderOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// A parameter change due at an absolute sample position.
struct ScheduledChange
{
    juce::int64 sample = 0;
    std::function<void()> apply;
};

// Runs the whole signal through the processor block by block, as a DAW would: prepareToPlay once,
// then consecutive blocks with the play head advanced from the song position. The buffer is
// processed in place. Writes one trace line per block when a trace stream is given.
void renderOffline(juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, double sampleRate,
                   const RenderOptions& options, juce::Array<ScheduledChange> changes,
                   juce::OutputStream* trace, const std::function<void(double)>& progress);
