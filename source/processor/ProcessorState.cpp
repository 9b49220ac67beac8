#include "processor/JittleAudioProcessor.h"
#include "processor/QueuedCallLock.h"

#include <cmath>

namespace StateProperties
{
static const juce::Identifier presetName { "presetName" };
static const juce::Identifier presetIsFactory { "presetIsFactory" };
static const juce::Identifier uiScale { "uiScale" };
static const juce::Identifier lightning { "lightning" };
} // namespace StateProperties

namespace
{
// A state written before a parameter existed has no record for it; such a parameter keeps its
// current value rather than falling back to its default, so older projects load as they sounded.
juce::ValueTree withMissingParametersKept(juce::ValueTree state, juce::AudioProcessorValueTreeState& apvts)
{
    static const juce::Identifier paramType { "PARAM" }, idProperty { "id" }, valueProperty { "value" };
    for (const auto& id : ParameterIds::allParameterIds())
    {
        if (state.getChildWithProperty(idProperty, id).isValid())
            continue;
        if (auto* parameter = apvts.getParameter(id))
        {
            juce::ValueTree record(paramType);
            record.setProperty(idProperty, id, nullptr);
            record.setProperty(valueProperty, parameter->convertFrom0to1(parameter->getValue()), nullptr);
            state.appendChild(record, nullptr);
        }
    }
    return state;
}
} // namespace

void JittleAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    auto state = apvts.copyState();
    if (!state.isValid())
        return;

    state.setProperty(StateProperties::presetName, presetName, nullptr);
    state.setProperty(StateProperties::presetIsFactory, presetIsFactory, nullptr);
    state.setProperty(StateProperties::uiScale, static_cast<double>(uiScale.load()), nullptr);
    state.setProperty(StateProperties::lightning, lightning.load(), nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary(*xml, destData);
}

void JittleAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    auto xml = getXmlFromBinary(data, sizeInBytes);
    // Tags compare exactly, as the preset readers do.
    if (xml == nullptr || xml->getTagName() != apvts.state.getType().toString())
        return;

    apvts.replaceState(withMissingParametersKept(juce::ValueTree::fromXml(*xml), apvts));
    auto& state = apvts.state;

    auto name = state.getProperty(StateProperties::presetName, "Init").toString();
    presetName = name.isEmpty() ? juce::String("Init") : name;
    presetIsFactory = static_cast<bool>(state.getProperty(StateProperties::presetIsFactory, true));

    const auto scale = static_cast<float>(static_cast<double>(state.getProperty(StateProperties::uiScale, 1.0)));
    // A non-number would slip through the clamp; it takes the default instead.
    uiScale.exchange(std::isfinite(scale) ? juce::jlimit(0.6f, 1.3f, scale) : 1.0f);
    lightning.exchange(static_cast<bool>(state.getProperty(StateProperties::lightning, false)));
    state.removeProperty(StateProperties::lightning, nullptr);

    // The modified-preset indication compares against the preset file, not the restored values;
    // the file is read later on the message thread, if this processor still exists by then.
    juce::WeakReference<JittleAudioProcessor> weakThis(this);
    juce::MessageManager::callAsync([weakThis] {
        const std::lock_guard<std::mutex> hold(queuedCallLock());
        if (auto* processor = weakThis.get())
            processor->restoreSnapshotFromPresetFile(processor->presetName);
    });
}
