/*
 * Renders a pattern's timeline: the input is cut or padded with silence to the timeline length,
 * kept as the dry signal, copied, and the copy is processed in place in fixed host blocks starting
 * at the timeline's song position.
 */
#include "pattern/PatternAudio.h"

#include "render/OfflineRender.h"

RenderedAudio renderPattern(juce::AudioProcessor& processor, const InputAudio& input,
                            const HostTimeline& host)
{
    RenderedAudio rendered;
    const int channels = input.audio.getNumChannels();
    const auto length = static_cast<int>(host.totalSamples);
    rendered.input.setSize(channels, length);
    rendered.input.clear();
    for (int c = 0; c < channels; ++c)
        rendered.input.copyFrom(c, 0, input.audio, c, 0, std::min(length, input.audio.getNumSamples()));
    rendered.output.makeCopyOf(rendered.input);

    RenderOptions options;
    options.bpm = host.bpm;
    options.ppq = host.ppqStart;
    // Blocks of exactly host.block samples match the blocks makePattern walks in.
    options.block = host.block;
    options.maxBlock = host.block;
    renderOffline(processor, rendered.output, host.sampleRate, options, {}, nullptr, {});
    return rendered;
}
