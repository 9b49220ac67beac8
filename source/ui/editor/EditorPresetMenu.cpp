#include "ui/editor/JittleAudioProcessorEditor.h"

#include "presets/PresetNaming.h"
#include "ui/editor/PresetMenuIds.h"

// Builds the preset popup: a FACTORY section, a YOUR PRESETS section only when user files exist,
// then the save and delete items. Entry item ids come from PresetMenuIds. showPresetMenu rescans
// the list first, so the menu's indices match presetFiles. The result arrives asynchronously and
// goes through a SafePointer to handlePresetMenuResult.
juce::PopupMenu JittleAudioProcessorEditor::buildPresetMenu()
{
    const auto current = PresetNaming::fileStemFor(jittleProcessor.getPresetName());
    auto addEntry = [this, &current](juce::PopupMenu& menu, int index)
    {
        const auto name = presetFiles.getReference(index).getFileNameWithoutExtension();
        // An entry is ticked when its file stem equals the current preset's stem.
        menu.addItem(PresetMenuIds::itemIdForEntry(index), name, true, name == current);
    };

    juce::PopupMenu menu;
    menu.setLookAndFeel(&gremlinLook);

    menu.addSectionHeader("FACTORY");
    for (int index = 0; index < factoryCount; ++index)
        addEntry(menu, index);

    if (presetFiles.size() > factoryCount)
    {
        menu.addSeparator();
        menu.addSectionHeader("YOUR PRESETS");
        for (int index = factoryCount; index < presetFiles.size(); ++index)
            addEntry(menu, index);
    }

    menu.addSeparator();
    menu.addItem(PresetMenuIds::savePreset, "Save preset...", true, false);
    // Delete is greyed out while a factory preset is loaded.
    menu.addItem(PresetMenuIds::deletePreset, "Delete preset", !jittleProcessor.isPresetFactory(), false);
    return menu;
}

void JittleAudioProcessorEditor::showPresetMenu()
{
    refreshPresetList();
    buildPresetMenu().showMenuAsync(
        juce::PopupMenu::Options().withTargetComponent(&presetPill).withMinimumWidth(180),
        [safeThis = SafePointer<JittleAudioProcessorEditor>(this)](int result)
        {
            if (safeThis != nullptr)
                safeThis->handlePresetMenuResult(result);
        });
}

void JittleAudioProcessorEditor::handlePresetMenuResult(int result)
{
    // A result of 0 means the menu was dismissed without a choice.
    if (result <= 0)
        return;
    if (result == PresetMenuIds::savePreset)
        showSaveDialog();
    else if (result == PresetMenuIds::deletePreset)
        showDeleteDialog();
    else
        loadEntry(PresetMenuIds::entryForItemId(result));
}
