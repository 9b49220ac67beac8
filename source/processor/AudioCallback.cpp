#include "engine/OnePole.h"
#include "processor/JittleAudioProcessor.h"
#include "processor/SoftClip.h"

#include <cmath>

namespace
{
constexpr auto mixRow = static_cast<size_t>(ParameterTable::indexOf(ParameterIds::mix));
constexpr auto gainRow = static_cast<size_t>(ParameterTable::indexOf(ParameterIds::gain));
constexpr auto& mixRange = ParameterTable::rows[mixRow];
constexpr auto bypassRow = static_cast<size_t>(ParameterTable::indexOf(ParameterIds::bypass));

// Copies a channel into its dry buffer. A NaN or infinite input sample is taken as silence, in both,
// before the engine or the dry path sees it: one such sample would otherwise ring on in the filters
// and echo in the feedback delay and the replays. Finite samples, however loud, pass exactly as
// they came.
void takeFinite(float* samples, float* dry, int length)
{
    for (int i = 0; i < length; ++i)
    {
        const float x = std::isfinite(samples[i]) ? samples[i] : 0.0f;
        samples[i] = x;
        dry[i] = x;
    }
}
} // namespace

void JittleAudioProcessor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // A rate no interface runs (NaN, infinite, zero, negative) would stop the bypass fade and the
    // smoothers from ever moving; the engine makes the same substitution.
    currentSampleRate = std::isfinite(sampleRate) && sampleRate > 1000.0 ? sampleRate : 44100.0;
    maxBlock = std::max(64, maximumExpectedSamplesPerBlock);

    engine.prepare(currentSampleRate);

    dryBuffer.setSize(2, maxBlock, false, true, true);
    dryBuffer.clear();

    // The bypass crossfade lasts 5 ms, at least 16 samples; MIX and OUT glide over 10 ms.
    bypassStep = 1.0f / std::max(static_cast<float>(currentSampleRate * 0.005), 16.0f);
    smoothingCoeff = jittle::onePoleCoefficient(0.01, currentSampleRate);

    bypassMix = bypassWanted() ? 1.0f : 0.0f;
    engineReady = true;

    // A prepare jumps straight to the current settings, without a ramp.
    mixSmoothed = juce::jlimit(mixRange.start, mixRange.end, raw[mixRow].read());
    gainSmoothed = targetGain();
}

void JittleAudioProcessor::releaseResources()
{
    engine.reset();
}

void JittleAudioProcessor::reset()
{
    engine.reset();
}

bool JittleAudioProcessor::bypassWanted() noexcept
{
    return raw[bypassRow].read() > 0.5f || isHostBypassed();
}

float JittleAudioProcessor::targetGain()
{
    constexpr auto& out = ParameterTable::rows[gainRow];
    return juce::Decibels::decibelsToGain(juce::jlimit(out.start, out.end, raw[gainRow].read()));
}

jittle::EngineParams JittleAudioProcessor::readParameterSnapshot()
{
    using Slot = ParameterTable::EngineSlot;
    jittle::EngineParams p;
    for (size_t index = 0; index < raw.size(); ++index)
    {
        const auto& row = ParameterTable::rows[index];
        if (row.slot == Slot::none)
            continue; // read by processBlock itself
        const float value = raw[index].read();
        switch (row.slot)
        {
        case Slot::rate:
            p.rateIndex = static_cast<int32_t>(value);
            break;
        case Slot::freeStepMs:
            p.freeStepMs = value;
            break;
        case Slot::seed:
            p.seed = static_cast<int32_t>(value);
            break;
        case Slot::effectAmount:
            p.amounts[static_cast<jittle::Effect>(row.slotIndex)] = value;
            break;
        case Slot::sketchAmount:
            p.sketchAmount = value;
            break;
        case Slot::sketchMode:
            p.sketchMode = jittle::sketchModeFrom(static_cast<int32_t>(std::lround(value)));
            break;
        case Slot::sketchHeight:
            p.sketchHeights[row.slotIndex] = value;
            break;
        case Slot::none:
            break;
        }
    }
    return p;
}

void JittleAudioProcessor::publishFeedback(float level, int eventKind, int sketchStep)
{
    activityLevel.store(level, std::memory_order_relaxed);
    activeEventKind.store(eventKind, std::memory_order_relaxed);
    activeSketchStep.store(sketchStep, std::memory_order_relaxed);
}

void JittleAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        if (channel < buffer.getNumChannels())
            buffer.clear(channel, 0, numSamples);

    if (numSamples <= 0 || buffer.getNumChannels() <= 0 || maxBlock <= 0)
        return;

    const bool bypassOn = bypassWanted();
    if (bypassOn && bypassMix >= 1.0f)
    {
        engineReady = false;
        publishFeedback(0.0f, 0, -1);
        return;
    }

    if (!engineReady)
        engine.reset();
    engine.setParams(readParameterSnapshot());
    engineReady = true;

    HostBlock block;
    block.mixTarget = juce::jlimit(mixRange.start, mixRange.end, raw[mixRow].read());
    block.gainTarget = targetGain();
    block.bypassOn = bypassOn;
    if (auto* head = getPlayHead())
    {
        if (auto position = head->getPosition())
        {
            if (auto hostBpm = position->getBpm())
                block.bpm = *hostBpm;
            block.playing = position->getIsPlaying();
            if (auto hostPpq = position->getPpqPosition())
                block.ppq = *hostPpq;
            else
                block.playing = false;
            // The position in samples refines a position rounded to the host's ticks. Seconds carry the
            // fraction of a sample where the host has one, unless they are too coarse to agree with the
            // sample count.
            if (auto samples = position->getTimeInSamples())
                block.samplePosition = static_cast<double>(*samples);
            if (auto seconds = position->getTimeInSeconds())
            {
                const double fine = *seconds * currentSampleRate;
                if (!std::isfinite(block.samplePosition) || std::abs(fine - block.samplePosition) < 1.0)
                    block.samplePosition = fine;
            }
        }
    }

    float* left = buffer.getWritePointer(0);
    float* right = buffer.getNumChannels() >= 2 ? buffer.getWritePointer(1) : nullptr;

    for (int offset = 0; offset < numSamples;)
    {
        const int length = std::min(numSamples - offset, maxBlock);
        processChunk(left, right, offset, length, block);
        offset += length;
    }

    publishFeedback(engine.getLevel(), engine.getEventKind(), engine.getSketchStep());
}

void JittleAudioProcessor::processChunk(float* left, float* right, int offset, int length,
                                        const HostBlock& block)
{
    const float mixTarget = block.mixTarget, gainTarget = block.gainTarget;
    const bool bypassOn = block.bypassOn;
    float* l = left + offset;
    float* r = right != nullptr ? right + offset : nullptr;
    float* dryL = dryBuffer.getWritePointer(0);
    float* dryR = dryBuffer.getWritePointer(1);
    takeFinite(l, dryL, length);
    takeFinite(r != nullptr ? r : l, dryR, length);

    const double ppq = block.ppq + offset * block.bpm / (currentSampleRate * 60.0);
    engine.process(l, r, length, block.bpm, ppq, block.playing, block.samplePosition + offset);

    const float bypassTarget = bypassOn ? 1.0f : 0.0f;
    // Once MIX, OUT and the bypass fade sit on their targets, their per-sample updates leave them there.
    const bool settled = mixSmoothed == mixTarget && gainSmoothed == gainTarget && bypassMix == bypassTarget;
    for (int i = 0; i < length; ++i)
    {
        if (!settled)
        {
            jittle::smoothTowards(mixSmoothed, mixTarget, smoothingCoeff);
            jittle::smoothTowards(gainSmoothed, gainTarget, smoothingCoeff);
            bypassMix = juce::jlimit(0.0f, 1.0f, bypassMix + (bypassOn ? bypassStep : -bypassStep));
            if (std::fabs(bypassMix - bypassTarget) < 1.0e-4f)
                bypassMix = bypassTarget;
        }

        const float yL = softClip((dryL[i] + (l[i] - dryL[i]) * mixSmoothed) * gainSmoothed);
        const float yR =
            r != nullptr ? softClip((dryR[i] + (r[i] - dryR[i]) * mixSmoothed) * gainSmoothed) : yL;

        l[i] = yL + (dryL[i] - yL) * bypassMix;
        if (r != nullptr)
            r[i] = yR + (dryR[i] - yR) * bypassMix;
    }
}
