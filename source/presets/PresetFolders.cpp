#include "processor/JittleAudioProcessor.h"

juce::File JittleAudioProcessor::getPresetsRootFolder() const
{
    // The same four names on every platform, below the per-user application data folder.
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("Application Support")
        .getChildFile("Orvane")
        .getChildFile("Jittle")
        .getChildFile("Presets");
}

juce::File JittleAudioProcessor::getFactoryPresetFolder() const
{
    return getPresetsRootFolder().getChildFile("Factory");
}

juce::File JittleAudioProcessor::getUserPresetFolder() const
{
    return getPresetsRootFolder().getChildFile("User");
}
