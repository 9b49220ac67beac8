#include "lv2/Lv2AtomEvents.h"
#include "lv2/Lv2Instance.h"

#include <lv2/atom/util.h>

#include <algorithm>

void Lv2Instance::run(uint32_t frames)
{
    processor->setNonRealtime(freeWheelingPort != nullptr && *freeWheelingPort > 0.5f);
    processor->setHostBypass(enabledPort != nullptr && *enabledPort <= 0.5f);
    controls.applyChanges(sink);
    if (latencyPort != nullptr)
        *latencyPort = static_cast<float>(processor->getLatencySamples());
    writeNoEvents();

    // The events apply at their frames: the run is processed in spans between them.
    uint32_t done = 0;
    if (eventInput != nullptr && eventInput->atom.type == urids.atomSequence)
    {
        // Event times in anything but frames (a host's beats) apply at once.
        const bool inFrames = eventInput->body.unit == 0 || eventInput->body.unit == urids.timeFrame;
        LV2_ATOM_SEQUENCE_FOREACH(eventInput, event)
        {
            const int64_t at = inFrames ? std::clamp<int64_t>(event->time.frames, done, frames) : done;
            if (at > done)
            {
                process(done, static_cast<uint32_t>(at) - done);
                done = static_cast<uint32_t>(at);
            }
            takeEvent(event->body);
        }
    }
    if (done < frames)
        process(done, frames - done);
}

void Lv2Instance::takeEvent(const LV2_Atom& atom)
{
    if (const auto position = Lv2AtomEvents::positionIn(atom, urids))
        playHead.take(*position);
    else if (const auto change = Lv2AtomEvents::parameterChangeIn(atom, urids))
        sink.set(change->parameterIndex, change->value);
}

void Lv2Instance::process(uint32_t offset, uint32_t length)
{
    while (length > 0)
    {
        const int n = static_cast<int>(std::min<uint32_t>(length, static_cast<uint32_t>(chunkLength)));
        // Through a buffer of the plug-in's own: a host may hand any input and output the same memory.
        for (int channel = 0; channel < 2; ++channel)
        {
            float* piece = scratch.getWritePointer(channel);
            if (const float* in = audioIn[channel])
                std::copy(in + offset, in + offset + n, piece);
            else
                std::fill(piece, piece + n, 0.0f);
        }
        juce::AudioBuffer<float> block(scratch.getArrayOfWritePointers(), 2, n);
        processor->processBlock(block, noMidi);
        for (int channel = 0; channel < 2; ++channel)
            if (float* out = audioOut[channel])
                std::copy(scratch.getReadPointer(channel), scratch.getReadPointer(channel) + n, out + offset);
        playHead.advance(n);
        offset += static_cast<uint32_t>(n);
        length -= static_cast<uint32_t>(n);
    }
}

void Lv2Instance::writeNoEvents() noexcept
{
    // The host gives the output's capacity in its size; the plug-in answers with an empty sequence.
    if (eventOutput == nullptr || eventOutput->atom.size < sizeof(LV2_Atom_Sequence_Body))
        return;
    eventOutput->atom.type = urids.atomSequence;
    eventOutput->atom.size = sizeof(LV2_Atom_Sequence_Body);
    eventOutput->body.unit = 0;
    eventOutput->body.pad = 0;
}
