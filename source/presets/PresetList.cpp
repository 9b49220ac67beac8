/*
 * Builds the flat list of preset files a user picks from: the factory entries whose files exist,
 * then the user folder's XML files. factoryCount marks where one group ends and the other begins.
 * Entries are matched to a preset name through PresetNaming's file-name rule, so a name finds the
 * same file it would be saved to. stepFrom wraps around both ends of the list.
 */
#include "presets/PresetList.h"

#include "presets/FactoryPresets.h"
#include "presets/FolderListing.h"
#include "presets/PresetNaming.h"

PresetList PresetList::read(const juce::File& factoryFolder, const juce::File& userFolder)
{
    PresetList list;

    // A factory preset whose file is missing is simply left out.
    for (const auto& name : factoryPresetNames())
    {
        const auto file = PresetNaming::fileIn(factoryFolder, name);
        if (file.existsAsFile())
            list.files.add(file);
    }
    // Taken before the user files are appended, so indices below it are exactly the factory
    // entries.
    list.factoryCount = list.files.size();

    auto userFiles = FolderListing::filesIn(userFolder, "*.xml");
    userFiles.sort();
    list.files.addArray(userFiles);
    return list;
}

juce::Array<juce::File> PresetList::userFiles() const
{
    juce::Array<juce::File> user;
    for (int index = factoryCount; index < files.size(); ++index)
        user.add(files.getReference(index));
    return user;
}

juce::String PresetList::entryName(int index) const
{
    return files[index].getFileNameWithoutExtension();
}

bool PresetList::entryIsPreset(int index, const juce::String& presetName) const
{
    const auto fileName = PresetNaming::fileNameFor(presetName);
    return fileName.isNotEmpty() && juce::isPositiveAndBelow(index, files.size()) &&
           files.getReference(index).getFileName() == fileName;
}

int PresetList::indexOf(const juce::String& presetName) const
{
    for (int index = 0; index < files.size(); ++index)
        if (entryIsPreset(index, presetName))
            return index;
    return -1;
}

int PresetList::stepFrom(const juce::String& presetName, int delta) const
{
    if (files.isEmpty())
        return -1;
    // An unknown name gives -1 from indexOf, which is clamped so that stepping starts from entry
    // 0.
    const int current = juce::jmax(0, indexOf(presetName));
    const int count = files.size();
    // The extra count handles C++'s negative remainder. For example, with 5 entries, current 0 and
    // delta -7: (0-7)%5 is -2, then (5-2)%5 gives entry 3.
    return (count + (current + delta) % count) % count;
}
