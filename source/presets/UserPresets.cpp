#include "presets/FileSystemChecks.h"
#include "presets/PresetFile.h"
#include "presets/PresetNaming.h"
#include "processor/JittleAudioProcessor.h"

juce::File JittleAudioProcessor::saveUserPreset(const juce::String& name)
{
    const auto trimmed = name.trim();
    const auto userFolder = getUserPresetFolder();
    // A name with nothing usable left for a file name saves nothing, like an empty one.
    const auto target = PresetNaming::fileIn(userFolder, trimmed);
    if (trimmed.isEmpty() || target == juce::File())
        return {};

    userFolder.createDirectory();

    auto state = apvts.copyState();
    state.setProperty(PresetFile::presetNameProperty, trimmed, nullptr);
    state.setProperty(PresetFile::presetIsFactoryProperty, false, nullptr);
    apvts.state.setProperty(PresetFile::presetNameProperty, trimmed, nullptr);
    apvts.state.setProperty(PresetFile::presetIsFactoryProperty, false, nullptr);

    // An existing file of the same name is replaced without asking.
    if (!PresetFile::write(state, target))
        return {};

    presetName = trimmed;
    presetIsFactory = false;
    capturePresetSnapshot();
    return target;
}

bool JittleAudioProcessor::deleteUserPreset(const juce::File& file)
{
    if (!FileSystemChecks::isRegularFile(file))
        return false;

    // Only a file that really lives in the user folder: a link or a path with ".." pointing at a
    // factory file or anywhere else is refused. The real file is the one deleted, so a link
    // outside the folder can never make something outside disappear.
    if (!FileSystemChecks::isInsideFolder(file, getUserPresetFolder()))
        return false;

    return FileSystemChecks::resolveRealPath(file).deleteFile();
}
