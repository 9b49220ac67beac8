#include "common/PresetArgs.h"

#include "presets/FactoryPresets.h"
#include "presets/PresetNaming.h"

bool applyPresetArgument(JittleAudioProcessor& processor, const juce::String& nameOrFile,
                         CommandLineError& error)
{
    if (findFactoryPreset(nameOrFile) != nullptr)
    {
        processor.ensureFactoryPresets();
        if (processor.loadPreset(PresetNaming::fileIn(processor.getFactoryPresetFolder(), nameOrFile), true))
            return true;
        error = {"cannot load factory preset '" + nameOrFile + "' from " +
                     processor.getFactoryPresetFolder().getFullPathName(),
                 1};
        return false;
    }

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(nameOrFile);
    if (!file.existsAsFile())
    {
        error = {"unknown preset (neither a factory preset nor a file): '" + nameOrFile + "'", 2};
        return false;
    }
    if (!processor.loadPreset(file, false))
    {
        error = {"not a Jittle preset file: " + file.getFullPathName(), 2};
        return false;
    }
    return true;
}

juce::String describePresets(JittleAudioProcessor& processor)
{
    juce::String text;
    for (const auto& name : JittleAudioProcessor::getFactoryPresetNames())
        text << "factory\t" << name << "\n";
    auto files = processor.getUserPresetFolder().findChildFiles(juce::File::findFiles, false, "*.xml");
    files.sort();
    for (const auto& file : files)
        text << "user\t" << file.getFileNameWithoutExtension() << "\t" << file.getFullPathName() << "\n";
    return text;
}
