#include "processor/JittleAudioProcessor.h"
#include "presets/StateXml.h"

#include "ui/editor/JittleAudioProcessorEditor.h"

JittleAudioProcessor::JittleAudioProcessor() : JittleAudioProcessor(PresetManager::defaultRootFolder()) {}

JittleAudioProcessor::JittleAudioProcessor(const juce::File& presetRootFolder)
    : juce::AudioProcessor(makeBuses()), apvts(*this, nullptr, StateXml::rootTag, createParameterLayout()),
      presets(apvts, presetRootFolder)
{
    fetchRawValueHandles();
}

JittleAudioProcessor::~JittleAudioProcessor() = default;

juce::AudioProcessor::BusesProperties JittleAudioProcessor::makeBuses()
{
    return BusesProperties()
        .withInput("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput("Output", juce::AudioChannelSet::stereo(), true);
}

void JittleAudioProcessor::fetchRawValueHandles()
{
    using namespace ParameterIds;
    const auto handle = [this](const juce::String& id)
    { return FiniteRawValue(apvts.getRawParameterValue(id)); };
    raw.rate = handle(rate);
    raw.freeMs = handle(freeMs);
    raw.seed = handle(seed);
    for (int i = 0; i < numEffects; ++i)
        raw.effects[static_cast<size_t>(i)] = handle(effectIds[i]);
    raw.sketch = handle(sketch);
    raw.sketchMode = handle(sketchMode);
    for (int k = 0; k < numSketchSteps; ++k)
        raw.sketchSteps[static_cast<size_t>(k)] = handle(sketchStep(k));
    raw.mix = handle(mix);
    raw.gain = handle(gain);
    raw.bypass = handle(bypass);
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
