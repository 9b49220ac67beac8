#include "render/OfflineRender.h"

#include "processor/JittleAudioProcessor.h"
#include "render/OfflinePlayHead.h"

namespace
{
// The stopped blocks of silence a DAW runs before it rolls; what comes back is not part of the output.
void runPreroll(juce::AudioProcessor& processor, OfflinePlayHead& playHead, int channels, int samples,
                int block)
{
    const bool playing = playHead.playing;
    playHead.playing = false;
    juce::AudioBuffer<float> silence(channels, block);
    juce::MidiBuffer midi;
    for (int done = 0; done < samples;)
    {
        const int length = std::min(block, samples - done);
        silence.clear();
        juce::AudioBuffer<float> view(silence.getArrayOfWritePointers(), channels, 0, length);
        processor.processBlock(view, midi);
        done += length;
    }
    playHead.playing = playing;
}
} // namespace

void renderOffline(juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, double sampleRate,
                   const RenderOptions& options, juce::Array<ScheduledChange> changes,
                   juce::OutputStream* trace, const std::function<void(double)>& progress)
{
    OfflinePlayHead playHead;
    playHead.bpm = options.bpm;
    playHead.playing = options.playing;
    playHead.hasTempo = options.hasTempo;
    playHead.hasPosition = options.hasPosition;
    playHead.hostTick = options.hostTick;
    playHead.sampleRate = sampleRate;
    playHead.ppq = options.ppq; // a stopped host reports where it will start
    processor.setPlayHead(options.hasPlayHead ? &playHead : nullptr);

    const int channels = audio.getNumChannels();
    const int maxBlock = std::max(options.maxBlock, 1);
    processor.setPlayConfigDetails(channels, channels, sampleRate, maxBlock);
    processor.prepareToPlay(sampleRate, maxBlock);
    runPreroll(processor, playHead, channels,
               static_cast<int>(std::lround(options.prerollSeconds * sampleRate)), options.block);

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
