#include "presets/PresetFile.h"
#include "presets/PresetManager.h"
#include "presets/PresetNaming.h"
#include "state/FileSystemChecks.h"
#include "state/ParameterRecords.h"
#include "state/PresetDocument.h"
#include "state/StateXml.h"

juce::File PresetManager::saveUserPreset(const juce::String& name)
{
    const auto trimmed = name.trim();
    const auto userFolder = getUserFolder();
    // A name with nothing usable left for a file name saves nothing, like an empty one.
    const auto target = PresetNaming::fileIn(userFolder, trimmed);
    if (trimmed.isEmpty() || target == juce::File())
        return {};

    // A name cut short to fit a file name can share its file with a different name: saving one
    // must not replace the other, so such a save is refused.
    if (target.exists())
    {
        const auto existing = PresetDocument::read(target);
        const auto existingName =
            existing != nullptr ? PresetFile::readPresetName(*existing) : juce::String();
        if (existingName != trimmed &&
            (PresetNaming::isCutShort(trimmed) || PresetNaming::isCutShort(existingName)))
            return {};
    }

    userFolder.createDirectory();

    juce::ValueTree state;
    {
        const juce::ScopedLock lock(presetLock);
        state = apvts.copyState();
        apvts.state.setProperty(StateXml::presetNameProperty, trimmed, nullptr);
        apvts.state.setProperty(StateXml::presetIsFactoryProperty, false, nullptr);
    }
    state.setProperty(StateXml::presetNameProperty, trimmed, nullptr);
    state.setProperty(StateXml::presetIsFactoryProperty, false, nullptr);

    ParameterRecords::writeValuesInForceForNonFinite(state, apvts);

    // An existing file of the same name is replaced without asking.
    if (!PresetFile::write(state, target))
        return {};

    {
        const juce::ScopedLock lock(presetLock);
        presetName = trimmed;
        presetIsFactory = false;
    }
    capturePresetSnapshot();
    return target;
}

bool PresetManager::deleteUserPreset(const juce::File& file)
{
    if (!FileSystemChecks::isRegularFile(file))
        return false;

    // Only a file that really lives in the user folder: a link or a path with ".." pointing at a
    // factory file or anywhere else is refused. The real file is the one deleted, so a link
    // outside the folder can never make something outside disappear.
    if (!FileSystemChecks::isInsideFolder(file, getUserFolder()))
        return false;

    return FileSystemChecks::resolveRealPath(file).deleteFile();
}
