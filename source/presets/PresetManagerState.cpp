#include "presets/PresetManager.h"
#include "state/ParameterIds.h"
#include "state/QueuedCallLock.h"
#include "state/StateXml.h"

namespace
{
// A state written before a parameter existed has no record for it; such a parameter keeps its
// current value rather than falling back to its default, so older projects load as they sounded.
juce::ValueTree withMissingParametersKept(juce::ValueTree state, juce::AudioProcessorValueTreeState& apvts)
{
    for (const auto& id : ParameterIds::allParameterIds())
    {
        if (state.getChildWithProperty(StateXml::idProperty, id).isValid())
            continue;
        if (auto* parameter = apvts.getParameter(id))
        {
            juce::ValueTree record(StateXml::paramType);
            record.setProperty(StateXml::idProperty, id, nullptr);
            record.setProperty(StateXml::valueProperty, parameter->convertFrom0to1(parameter->getValue()),
                               nullptr);
            state.appendChild(record, nullptr);
        }
    }
    return state;
}
} // namespace

juce::ValueTree PresetManager::copyStateWithPreset() const
{
    const juce::ScopedLock lock(presetLock);
    auto state = apvts.copyState();
    if (state.isValid())
    {
        state.setProperty(StateXml::presetNameProperty, presetName, nullptr);
        state.setProperty(StateXml::presetIsFactoryProperty, presetIsFactory, nullptr);
    }
    return state;
}

void PresetManager::replaceState(const juce::ValueTree& state, const juce::String& name, bool isFactory)
{
    const juce::ScopedLock lock(presetLock);
    apvts.replaceState(withMissingParametersKept(state, apvts));
    presetName = name;
    presetIsFactory = isFactory;
}

void PresetManager::restoreSnapshotLater()
{
    // The modified-preset indication compares against the preset file, not the restored values;
    // the file is read later on the message thread, for whichever preset is current by then.
    juce::MessageManager::callAsync(
        [weakThis = juce::WeakReference<PresetManager>(this)]
        {
            // An exception escaping here would end the plug-in's message thread; the indication then
            // keeps comparing against the snapshot it had.
            try
            {
                const std::lock_guard<std::mutex> hold(queuedCallLock());
                if (auto* manager = weakThis.get())
                    manager->restoreSnapshotFromPresetFile(manager->getPresetName());
            }
            catch (...)
            {
            }
        });
}
