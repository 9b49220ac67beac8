#include "processor/JittleAudioProcessor.h"
#include "processor/QueuedCallLock.h"

#include "ui/editor/JittleAudioProcessorEditor.h"

JittleAudioProcessor::JittleAudioProcessor()
    : juce::AudioProcessor(makeBuses()),
      apvts(*this, nullptr, "JittleState", createParameterLayout())
{
    fetchRawValueHandles();
    // A fresh instance is the "Init" preset with nothing changed.
    capturePresetSnapshot();
}

JittleAudioProcessor::~JittleAudioProcessor()
{
    // Calls still queued for the message thread must find no processor, and one already running
    // finishes first.
    const std::lock_guard<std::mutex> hold(queuedCallLock());
    masterReference.clear();
}

juce::AudioProcessor::BusesProperties JittleAudioProcessor::makeBuses()
{
    return BusesProperties()
        .withInput("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput("Output", juce::AudioChannelSet::stereo(), true);
}

void JittleAudioProcessor::fetchRawValueHandles()
{
    using namespace ParameterIds;
    raw.rate = apvts.getRawParameterValue(rate);
    raw.freeMs = apvts.getRawParameterValue(freeMs);
    raw.seed = apvts.getRawParameterValue(seed);
    for (int i = 0; i < numEffects; ++i)
        raw.effects[static_cast<size_t>(i)] = apvts.getRawParameterValue(effectIds[i]);
    raw.sketch = apvts.getRawParameterValue(sketch);
    raw.sketchMode = apvts.getRawParameterValue(sketchMode);
    for (int k = 0; k < numSketchSteps; ++k)
        raw.sketchSteps[static_cast<size_t>(k)] = apvts.getRawParameterValue(sketchStep(k));
    raw.mix = apvts.getRawParameterValue(mix);
    raw.gain = apvts.getRawParameterValue(gain);
    raw.bypass = apvts.getRawParameterValue(bypass);
    bypassParameter = dynamic_cast<juce::AudioParameterBool*>(apvts.getParameter(bypass));
}

bool JittleAudioProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto& in = layouts.getMainInputChannelSet();
    const auto& out = layouts.getMainOutputChannelSet();
    if (in.isDisabled() || out.isDisabled() || in != out)
        return false;
    return out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
}

juce::AudioProcessorEditor* JittleAudioProcessor::createEditor()
{
    return new JittleAudioProcessorEditor(*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new JittleAudioProcessor();
}
