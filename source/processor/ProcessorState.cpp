#include "presets/PresetDocument.h"
#include "processor/JittleAudioProcessor.h"
#include "processor/ParameterRecords.h"
#include "processor/QueuedCallLock.h"
#include "processor/StateBlock.h"

#include <cmath>

namespace StateProperties
{
static const juce::Identifier presetName{"presetName"};
static const juce::Identifier presetIsFactory{"presetIsFactory"};
static const juce::Identifier uiScale{"uiScale"};
static const juce::Identifier lightning{"lightning"};
} // namespace StateProperties

namespace
{
// A state written before a parameter existed has no record for it; such a parameter keeps its
// current value rather than falling back to its default, so older projects load as they sounded.
juce::ValueTree withMissingParametersKept(juce::ValueTree state, juce::AudioProcessorValueTreeState& apvts)
{
    static const juce::Identifier paramType{"PARAM"}, idProperty{"id"}, valueProperty{"value"};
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
    juce::ValueTree state;
    {
        // Hosts ask from any thread; the tree and the preset fields change on others.
        const juce::ScopedLock lock(presetLock);
        state = apvts.copyState();
        if (!state.isValid())
            return;
        state.setProperty(StateProperties::presetName, presetName, nullptr);
        state.setProperty(StateProperties::presetIsFactory, presetIsFactory, nullptr);
    }

    state.setProperty(StateProperties::uiScale, static_cast<double>(uiScale.load()), nullptr);
    state.setProperty(StateProperties::lightning, lightning.load(), nullptr);
    ParameterRecords::replaceNonFiniteValuesWithDefaults(state, apvts);

    if (auto xml = state.createXml())
        copyXmlToBinary(*xml, destData);
}

void JittleAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // A project's state is read as a preset file is: bounded, no document type, shallow nesting,
    // root tag compared exactly. The text is checked before any parser sees it.
    const auto xml = PresetDocument::parse(StateBlock::textOf(data, sizeInBytes));
    if (xml == nullptr)
        return;

    // A value that is not a finite number counts as absent, like a missing record.
    auto state = ParameterRecords::withoutNonFiniteValues(juce::ValueTree::fromXml(*xml));

    auto name = state.getProperty(StateProperties::presetName, "Init").toString();
    if (name.isEmpty())
        name = "Init";
    const auto isFactory = static_cast<bool>(state.getProperty(StateProperties::presetIsFactory, true));

    const auto scale =
        static_cast<float>(static_cast<double>(state.getProperty(StateProperties::uiScale, 1.0)));
    const auto lightningOn = static_cast<bool>(state.getProperty(StateProperties::lightning, false));
    state.removeProperty(StateProperties::lightning, nullptr);

    {
        const juce::ScopedLock lock(presetLock);
        apvts.replaceState(withMissingParametersKept(state, apvts));
        presetName = name;
        presetIsFactory = isFactory;
    }

    // A non-number would slip through the clamp; it takes the default instead.
    uiScale.exchange(std::isfinite(scale) ? juce::jlimit(0.6f, 1.3f, scale) : 1.0f);
    lightning.exchange(lightningOn);

    // The modified-preset indication compares against the preset file, not the restored values;
    // the file is read later on the message thread, if this processor still exists by then, for
    // whichever preset is current by then.
    juce::MessageManager::callAsync(
        [weakThis = juce::WeakReference<JittleAudioProcessor>(this)]
        {
            // An exception escaping here would end the plug-in's message thread; the indication then
            // keeps comparing against the snapshot it had.
            try
            {
                const std::lock_guard<std::mutex> hold(queuedCallLock());
                if (auto* processor = weakThis.get())
                    processor->restoreSnapshotFromPresetFile(processor->getPresetName());
            }
            catch (...)
            {
            }
        });
}
