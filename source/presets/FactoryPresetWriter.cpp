#include "presets/FactoryPresets.h"
#include "presets/FolderListing.h"
#include "presets/PresetFile.h"
#include "presets/PresetManager.h"
#include "presets/PresetNaming.h"
#include "state/ParameterIds.h"
#include "state/StateXml.h"

namespace
{
float defaultRealValue(const juce::AudioProcessorValueTreeState& apvts, const juce::String& parameterId)
{
    if (auto* parameter = apvts.getParameter(parameterId))
        return parameter->convertFrom0to1(parameter->getDefaultValue());
    return 0.0f;
}

juce::ValueTree buildFactoryPresetState(const juce::AudioProcessorValueTreeState& apvts,
                                        const juce::ValueTree& liveCopy, const FactoryPreset& preset)
{
    // Starting from the live tree carries its extra properties and the live bypass value into the
    // file; only the preset parameters are set.
    auto state = liveCopy.createCopy();
    state.setProperty(StateXml::presetNameProperty, preset.name, nullptr);
    for (const auto& id : ParameterIds::presetParameterIds())
        PresetFile::setParameterValue(state, id, defaultRealValue(apvts, id));
    for (const auto& [id, value] : preset.overrides)
        PresetFile::setParameterValue(state, id, value);
    return state;
}
} // namespace

void PresetManager::ensureFactoryPresets()
{
    const auto factoryFolder = getFactoryFolder();
    const auto userFolder = getUserFolder();
    const auto currentMarker = root.getChildFile(".factory-v2");
    const auto staleMarker = root.getChildFile(".factory-v1");

    if (currentMarker.existsAsFile() && !staleMarker.existsAsFile())
        return;

    // Failures are silent: without the marker the rewrite simply runs again next time.
    staleMarker.deleteFile();
    factoryFolder.createDirectory();
    userFolder.createDirectory();

    // The plug-in owns the factory folder's files; sub-folders are left alone.
    for (const auto& file : FolderListing::filesIn(factoryFolder, "*"))
        file.deleteFile();

    const auto liveCopy = apvts.copyState();
    for (const auto& preset : factoryPresets())
    {
        const auto target = PresetNaming::fileIn(factoryFolder, preset.name);
        if (target != juce::File())
            PresetFile::write(buildFactoryPresetState(apvts, liveCopy, preset), target);
    }

    currentMarker.replaceWithText("1", false, false, nullptr);
}
