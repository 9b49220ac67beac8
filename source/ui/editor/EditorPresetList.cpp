/*
 * Keeps the editor's list of preset files and moves between them. refreshPresetList puts the
 * factory files first, in table order, then the sorted user XML files. factoryCount marks the
 * boundary, which loadEntry passes on as the factory flag. findCurrentEntry finds the current
 * preset by file stem, and stepPreset wraps around the list in either direction.
 * refreshPresetDisplay updates the preset pill only when the name or its match state has changed.
 */
#include "ui/editor/JittleAudioProcessorEditor.h"

#include "presets/PresetNaming.h"

void JittleAudioProcessorEditor::refreshPresetList()
{
    presetFiles.clearQuick();

    // Factory presets in their table order; one whose file is missing is simply left out.
    const auto factoryFolder = jittleProcessor.getFactoryPresetFolder();
    for (const auto& name : JittleAudioProcessor::getFactoryPresetNames())
    {
        const auto file = PresetNaming::fileIn(factoryFolder, name);
        if (file.existsAsFile())
            presetFiles.add(file);
    }
    // Everything before this index is a factory file; later entries are user files.
    factoryCount = presetFiles.size();

    auto userFiles = jittleProcessor.getUserPresetFolder().findChildFiles(
        juce::File::findFiles, false, "*.xml", juce::File::FollowSymlinks::yes);
    // User files are sorted only when there are two or more.
    if (userFiles.size() >= 2)
        userFiles.sort();
    presetFiles.addArray(userFiles);
}

int JittleAudioProcessorEditor::findCurrentEntry() const
{
    // Presets are recognised by file name.
    const auto current = PresetNaming::fileStemFor(jittleProcessor.getPresetName());
    // Returns the first entry with a matching stem, or -1 when none matches.
    for (int index = 0; index < presetFiles.size(); ++index)
        if (presetFiles.getReference(index).getFileNameWithoutExtension() == current)
            return index;
    return -1;
}

void JittleAudioProcessorEditor::stepPreset(int delta)
{
    if (presetFiles.isEmpty())
        return;
    // A current preset that is in no entry counts as entry 0.
    const int current = juce::jmax(0, findCurrentEntry());
    const int count = presetFiles.size();
    // The wrap works for any delta. With 5 entries, current 0 and delta -1: (5 + -1) % 5 = 4. With
    // current 4 and delta +1: (5 + 0) % 5 = 0.
    loadEntry((count + (current + delta) % count) % count);
}

void JittleAudioProcessorEditor::loadEntry(int index)
{
    if (!juce::isPositiveAndBelow(index, presetFiles.size()))
        return;
    // An index below factoryCount tells loadPreset the file is a factory preset; the display is
    // refreshed only if loading succeeds.
    if (jittleProcessor.loadPreset(presetFiles.getReference(index), index < factoryCount))
    {
        refreshPresetDisplay();
        refreshResetValues();
    }
}

void JittleAudioProcessorEditor::refreshPresetDisplay()
{
    const auto name = jittleProcessor.getPresetName();
    const bool match = jittleProcessor.matchesPresetSnapshot();
    // The last shown name and match state are cached, so repeated calls with nothing changed
    // return here.
    if (name == shownPresetName && match == shownPresetMatches)
        return;

    shownPresetName = name;
    shownPresetMatches = match;

    const auto text = name.toUpperCase();
    // The pill shows the name in upper case and repaints only when its text or match flag differs.
    if (text != presetPill.name || match != presetPill.matchesPreset)
    {
        presetPill.name = text;
        presetPill.matchesPreset = match;
        presetPill.repaint();
    }
    refreshResetValues();
}

void JittleAudioProcessorEditor::refreshResetValues()
{
    // A double-click or an Alt-click returns a knob to the current preset's value.
    for (const auto& binding : allKnobs())
        binding.knob->setDoubleClickReturnValue(true, jittleProcessor.getPresetValue(binding.parameterId),
                                                juce::ModifierKeys::altModifier);
}
