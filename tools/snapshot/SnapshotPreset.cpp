/*
 * Resolves --preset first as a path relative to the working directory and only then as a factory
 * preset name, so an existing file wins over a factory preset of the same name.
 */
#include "snapshot/SnapshotPreset.h"

#include "presets/PresetNaming.h"

std::optional<CommandLineError> loadSnapshotPreset(JittleAudioProcessor& processor,
                                                   const juce::String& preset)
{
    const auto asFile = juce::File::getCurrentWorkingDirectory().getChildFile(preset);
    if (asFile.existsAsFile())
    {
        // A file inside the factory folder is loaded as a factory preset, the same flag the
        // by-name path passes.
        const bool isFactory = asFile.isAChildOf(processor.getFactoryPresetFolder());
        if (!processor.loadPreset(asFile, isFactory))
            return CommandLineError{"cannot read preset file " + asFile.getFullPathName(), 1};
        return std::nullopt;
    }

    const auto names = JittleAudioProcessor::getFactoryPresetNames();
    // The second argument makes the match ignore case, so a name typed in any case finds its
    // preset.
    const int index = names.indexOf(preset, true);
    if (index < 0)
        return CommandLineError{"no factory preset or preset file named '" + preset + "'", 2};

    // The factory files are written before one of them is loaded by name.
    processor.ensureFactoryPresets();
    const auto file = PresetNaming::fileIn(processor.getFactoryPresetFolder(), names[index]);
    if (!processor.loadPreset(file, true))
        return CommandLineError{"cannot read factory preset file " + file.getFullPathName(), 1};
    return std::nullopt;
}
