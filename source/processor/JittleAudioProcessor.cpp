#include "processor/JittleAudioProcessor.h"
#include "processor/QueuedCallLock.h"

#include "ui/editor/JittleAudioProcessorEditor.h"

JittleAudioProcessor::JittleAudioProcessor()
    : juce::AudioProcessor(makeBuses()), apvts(*this, nullptr, "JittleState", createParameterLayout())
{
    fetchRawValueHandles();
    // Made now, so that weak references taken later on any thread only read it.
    masterReference.getSharedPointer(this);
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
    for (size_t index = 0; index < raw.size(); ++index)
        raw[index] = FiniteRawValue(apvts.getRawParameterValue(ParameterTable::rows[index].id));
    bypassParameter = dynamic_cast<juce::AudioParameterBool*>(apvts.getParameter(ParameterIds::bypass));
}

juce::String JittleAudioProcessor::getPresetName() const
{
    const juce::ScopedLock lock(presetLock);
    return presetName;
}

bool JittleAudioProcessor::isPresetFactory() const
{
    const juce::ScopedLock lock(presetLock);
    return presetIsFactory;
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
