#pragma once

#include <juce_core/juce_core.h>

// The presets a user can pick, in the order they are offered: the factory presets whose files
// exist, in their table order, then the user folder's preset files sorted by name.
struct PresetList
{
    juce::Array<juce::File> files;
    int factoryCount = 0;

    static PresetList read(const juce::File& factoryFolder, const juce::File& userFolder);

    bool isFactoryEntry(int index) const { return juce::isPositiveAndBelow(index, factoryCount); }

    // The user entries alone, in list order.
    juce::Array<juce::File> userFiles() const;

    // The name an entry is shown and recognised by: its file name without ".xml".
    juce::String entryName(int index) const;

    // Whether an entry is the preset of that name, by the file-naming rule: a name with no usable
    // file name is no entry's.
    bool entryIsPreset(int index, const juce::String& presetName) const;

    // The first entry that is the preset of that name, or -1.
    int indexOf(const juce::String& presetName) const;

    // The entry `delta` steps from the named preset's, wrapping at both ends; a preset that is in
    // no entry counts as entry 0. -1 when the list is empty.
    int stepFrom(const juce::String& presetName, int delta) const;
};
