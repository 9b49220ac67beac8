/*
 * Feeds the demo loop to the processor in fixed 1600-sample stereo blocks, wrapping around the
 * loop, and moves the play head's song position in step. The constructor prepares the processor
 * and installs the play head, and the destructor undoes both.
 */
#include "snapshot/LivePlayback.h"

#include "common/DemoLoop.h"

LivePlayback::LivePlayback(JittleAudioProcessor& p, JittleAudioProcessorEditor& e)
    : processor(p), editor(e), loop(makeDemoLoop(sampleRate, bpm, 2)), block(2, samplesPerTick)
{
    playHead.bpm = bpm;
    playHead.playing = true;
    processor.setPlayHead(&playHead);
    processor.setPlayConfigDetails(2, 2, sampleRate, samplesPerTick);
    processor.prepareToPlay(sampleRate, samplesPerTick);
}

LivePlayback::~LivePlayback()
{
    processor.releaseResources();
    processor.setPlayHead(nullptr);
}

void LivePlayback::advance()
{
    playOnePeriod();
    editor.tick();
}

void LivePlayback::playOnePeriod()
{
    const int loopLength = loop.getNumSamples();
    for (int i = 0; i < samplesPerTick; ++i)
    {
        const auto source = static_cast<int>((position + i) % loopLength);
        block.setSample(0, i, loop.getSample(0, source));
        block.setSample(1, i, loop.getSample(1, source));
    }
    // Quarter notes before this block, set before processBlock reads it: at 120 bpm and 48 kHz,
    // position 48000 gives 48000*120/(48000*60) = 2.
    playHead.ppq = static_cast<double>(position) * bpm / (sampleRate * 60.0);
    processor.processBlock(block, midi);
    position += samplesPerTick;
}
