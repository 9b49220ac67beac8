#include "presets/PresetManager.h"

#include "state/QueuedCallLock.h"

PresetManager::PresetManager(juce::AudioProcessorValueTreeState& parameters, const juce::File& rootFolder)
    : apvts(parameters), root(rootFolder)
{
    // Made now, so that weak references taken later on any thread only read it.
    masterReference.getSharedPointer(this);
    // A fresh instance is the "Init" preset with nothing changed.
    capturePresetSnapshot();
}

PresetManager::~PresetManager()
{
    // Calls still queued for the message thread must find no manager, and one already running
    // finishes first.
    const std::lock_guard<std::mutex> hold(queuedCallLock());
    masterReference.clear();
}

juce::File PresetManager::defaultRootFolder()
{
    // The same four names on every platform, below the per-user application data folder.
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("Application Support")
        .getChildFile("Orvane")
        .getChildFile("Jittle")
        .getChildFile("Presets");
}

juce::File PresetManager::getFactoryFolder() const
{
    return root.getChildFile("Factory");
}

juce::File PresetManager::getUserFolder() const
{
    return root.getChildFile("User");
}

PresetList PresetManager::listPresets() const
{
    return PresetList::read(getFactoryFolder(), getUserFolder());
}

bool PresetManager::loadEntry(const PresetList& list, int index)
{
    if (!juce::isPositiveAndBelow(index, list.files.size()))
        return false;
    return loadPreset(list.files.getReference(index), list.isFactoryEntry(index));
}

bool PresetManager::stepPreset(const PresetList& list, int delta)
{
    return loadEntry(list, list.stepFrom(getPresetName(), delta));
}

juce::String PresetManager::getPresetName() const
{
    const juce::ScopedLock lock(presetLock);
    return presetName;
}

bool PresetManager::isPresetFactory() const
{
    const juce::ScopedLock lock(presetLock);
    return presetIsFactory;
}

void PresetManager::setCurrentPreset(const juce::String& name, bool isFactory)
{
    const juce::ScopedLock lock(presetLock);
    presetName = name;
    presetIsFactory = isFactory;
}
