/*
 * Builds the processor: stereo buses, a value tree whose parameters come from ParameterTable, a
 * preset manager over that tree, and then one raw-value handle for each parameter. It also accepts
 * only matching mono or stereo layouts and creates the editor and the plug-in entry point.
 */
#include "processor/JittleAudioProcessor.h"
#include "state/StateXml.h"

#include "ui/editor/JittleAudioProcessorEditor.h"

JittleAudioProcessor::JittleAudioProcessor() : JittleAudioProcessor(PresetManager::defaultRootFolder()) {}

// `presets` takes `apvts` by reference, so it relies on `apvts` being declared, and therefore
// constructed, first.
JittleAudioProcessor::JittleAudioProcessor(const juce::File& presetRootFolder)
    : juce::AudioProcessor(makeBuses()), apvts(*this, nullptr, StateXml::rootTag, createParameterLayout()),
      presets(apvts, presetRootFolder)
{
    // This runs only after `apvts` holds every parameter, because each FiniteRawValue dereferences
    // its handle at once.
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
    // Slot index equals row index, which is host order; each handle starts from the parameter's
    // current value, its default at this point.
    for (size_t index = 0; index < raw.size(); ++index)
        raw[index] = FiniteRawValue(apvts.getRawParameterValue(ParameterTable::rows[index].id));
    bypassParameter = apvts.getParameter(ParameterIds::bypass);
}

bool JittleAudioProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto& in = layouts.getMainInputChannelSet();
    const auto& out = layouts.getMainOutputChannelSet();
    // For example, mono in with stereo out, or a disabled bus, is refused.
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
