#include "render/OfflineRender.h"

#include "processor/JittleAudioProcessor.h"
#include "render/OfflinePlayHead.h"

void renderOffline(juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, double sampleRate,
                   const RenderOptions& options, juce::Array<ScheduledChange> changes,
                   juce::OutputStream* trace, const std::function<void(double)>& progress)
{
    OfflinePlayHead playHead;
    playHead.bpm = options.bpm;
    playHead.playing = options.playing;
    playHead.hasTempo = options.hasTempo;
    playHead.hasPosition = options.hasPosition;
    processor.setPlayHead(options.hasPlayHead ? &playHead : nullptr);

    const int channels = audio.getNumChannels();
    const int maxBlock = std::max(options.maxBlock, 1);
    processor.setPlayConfigDetails(channels, channels, sampleRate, maxBlock);
    processor.prepareToPlay(sampleRate, maxBlock);

    std::stable_sort(changes.begin(), changes.end(),
                     [](const ScheduledChange& a, const ScheduledChange& b) { return a.sample < b.sample; });
    int nextChange = 0;

    auto* jittle = dynamic_cast<JittleAudioProcessor*>(&processor);
    juce::MidiBuffer midi;
    const int total = audio.getNumSamples();
    for (int start = 0; start < total; start += options.block)
    {
        const int length = std::min(options.block, total - start);
        while (nextChange < changes.size() && changes.getReference(nextChange).sample <= start)
            changes.getReference(nextChange++).apply();

        playHead.ppq = options.ppq + start * options.bpm / (sampleRate * 60.0);

        juce::AudioBuffer<float> block(audio.getArrayOfWritePointers(), channels, start, length);
        processor.processBlock(block, midi);

        if (trace != nullptr && jittle != nullptr)
            *trace << start << " " << juce::String(jittle->activityLevel.load(), 6) << " "
                   << jittle->activeEventKind.load() << " " << jittle->activeSketchStep.load() << "\n";
        if (progress)
            progress(static_cast<double>(start + length) / total);
    }

    processor.releaseResources();
    processor.setPlayHead(nullptr);
}
