#include "presets/PresetFile.h"
#include "presets/PresetManager.h"
#include "state/ParameterIds.h"
#include "state/PresetDocument.h"
#include "state/StateXml.h"

bool PresetManager::loadPreset(const juce::File& file, bool isFactory)
{
    const auto xml = PresetDocument::read(file);
    if (xml == nullptr)
        return false;

    auto name = PresetFile::readPresetName(*xml);
    if (name.isEmpty())
        name = file.getFileNameWithoutExtension();

    // A host may save or restore the state on another thread meanwhile: it sees the preset
    // before or after the load, never half of it.
    const juce::ScopedLock lock(presetLock);

    // Through the notifying path, so the host and the audio thread see each value at once. A
    // parameter the file does not hold is set to the value it already has. bypass is never part
    // of a preset.
    for (const auto& id : ParameterIds::presetParameterIds())
    {
        auto* parameter = apvts.getParameter(id);
        if (parameter == nullptr)
            continue;
        const auto current = parameter->convertFrom0to1(parameter->getValue());
        const auto value = PresetFile::findValue(*xml, id).value_or(current);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    }

    presetName = name;
    presetIsFactory = isFactory;
    apvts.state.setProperty(StateXml::presetNameProperty, presetName, nullptr);
    apvts.state.setProperty(StateXml::presetIsFactoryProperty, presetIsFactory, nullptr);

    capturePresetSnapshot();
    return true;
}
