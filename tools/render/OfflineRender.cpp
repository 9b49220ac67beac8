#include "render/OfflineRender.h"

#include "processor/JittleAudioProcessor.h"
#include "render/OfflinePlayHead.h"

namespace
{
// The stopped blocks of silence a DAW runs before it rolls; what comes back is not part of the output.
// Counted in 64 bits: an hour at the highest rate is more samples than an int holds.
void runPreroll(juce::AudioProcessor& processor, OfflinePlayHead& playHead, int channels, juce::int64 samples,
                int block)
{
    const bool playing = playHead.playing;
    playHead.playing = false;
    juce::AudioBuffer<float> silence(channels, block);
    juce::MidiBuffer midi;
    for (juce::int64 done = 0; done < samples;)
    {
        const auto length = static_cast<int>(std::min<juce::int64>(block, samples - done));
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
    playHead.samples = options.hostSamples;
    const auto positionAt = [&](juce::int64 sample)
    { return options.ppq + static_cast<double>(sample) * options.bpm / (sampleRate * 60.0); };
    playHead.ppq = positionAt(-options.rollIn); // a stopped host reports where it will start
    processor.setPlayHead(options.hasPlayHead ? &playHead : nullptr);

    const int channels = audio.getNumChannels();
    const int maxBlock = std::max(options.maxBlock, 1);
    processor.setPlayConfigDetails(channels, channels, sampleRate, maxBlock);
    processor.prepareToPlay(sampleRate, maxBlock);
    runPreroll(processor, playHead, channels,
               static_cast<juce::int64>(std::llround(options.prerollSeconds * sampleRate)), options.block);

    std::stable_sort(changes.begin(), changes.end(),
                     [](const ScheduledChange& a, const ScheduledChange& b) { return a.sample < b.sample; });
    int nextChange = 0;

    auto* jittle = dynamic_cast<JittleAudioProcessor*>(&processor);
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> silence(channels, options.block);
    const int total = audio.getNumSamples();
    // Blocks are counted from the transport's start, the roll-in's first sample; the block that holds
    // the output's first sample is cut there, as a DAW's export cuts its call at the range's start.
    for (juce::int64 start = -options.rollIn; start < total;)
    {
        const juce::int64 end = std::min<juce::int64>(start + options.block, start < 0 ? 0 : total);
        const auto length = static_cast<int>(end - start);
        while (start >= 0 && nextChange < changes.size() && changes.getReference(nextChange).sample <= start)
            changes.getReference(nextChange++).apply();

        playHead.ppq = positionAt(start);
        if (start < 0)
        {
            silence.clear();
            juce::AudioBuffer<float> block(silence.getArrayOfWritePointers(), channels, 0, length);
            processor.processBlock(block, midi);
        }
        else
        {
            juce::AudioBuffer<float> block(audio.getArrayOfWritePointers(), channels, static_cast<int>(start),
                                           length);
            processor.processBlock(block, midi);
            if (trace != nullptr && jittle != nullptr)
                *trace << start << " " << juce::String(jittle->activityLevel.load(), 6) << " "
                       << jittle->activeEventKind.load() << " " << jittle->activeSketchStep.load() << "\n";
            if (progress)
                progress(static_cast<double>(end) / total);
        }
        start = end;
    }

    processor.releaseResources();
    processor.setPlayHead(nullptr);
}
