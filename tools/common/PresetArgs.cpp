/*
 * Resolves the --preset argument, first as a factory preset name and otherwise as a path relative
 * to the working directory, then layers the --set assignments on top; also lists presets. A
 * factory preset that fails to load gives exit code 1; an unknown name or an unreadable file gives
 * 2.
 */
#include "common/PresetArgs.h"

#include "presets/FactoryPresets.h"
#include "presets/PresetNaming.h"

bool applyPresetArgument(JittleAudioProcessor& processor, const juce::String& nameOrFile,
                         CommandLineError& error)
{
    auto& presets = processor.presets;
    // A factory name wins, so a file in the working directory named exactly like a factory preset
    // is never read.
    if (findFactoryPreset(nameOrFile) != nullptr)
    {
        // The factory set is written to its folder before the load, since the preset is read back
        // from that folder as a file.
        presets.ensureFactoryPresets();
        if (presets.loadPreset(PresetNaming::fileIn(presets.getFactoryFolder(), nameOrFile), true))
            return true;
        error = {"cannot load factory preset '" + nameOrFile + "' from " +
                     presets.getFactoryFolder().getFullPathName(),
                 1};
        return false;
    }

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(nameOrFile);
    if (!file.existsAsFile())
    {
        error = {"unknown preset (neither a factory preset nor a file): '" + nameOrFile + "'", 2};
        return false;
    }
    if (!presets.loadPreset(file, false))
    {
        error = {"not a Jittle preset file: " + file.getFullPathName(), 2};
        return false;
    }
    return true;
}

bool applyPresetThenAssignments(JittleAudioProcessor& processor, const juce::String& presetArgument,
                                const juce::Array<ParameterAssignment>& assignments, CommandLineError& error)
{
    if (presetArgument.isNotEmpty() && !applyPresetArgument(processor, presetArgument, error))
        return false;
    for (const auto& assignment : assignments)
        applyAssignment(assignment, processor.apvts);
    return true;
}

juce::String describePresets(JittleAudioProcessor& processor)
{
    // Every factory preset is listed, written or not: the tools write the set when one is asked for.
    juce::String text;
    // Names come from the built-in table, not the folder, so a factory preset is listed even
    // before its file exists.
    for (const auto& name : factoryPresetNames())
        text << "factory\t" << name << "\n";
    // User presets are listed with their full path, so the file can be passed back to --preset.
    for (const auto& file : processor.presets.listPresets().userFiles())
        text << "user\t" << file.getFileNameWithoutExtension() << "\t" << file.getFullPathName() << "\n";
    return text;
}
