/*
 * Builds and answers the preset pop-up: factory entries under one header, user entries under a
 * second only when there are some, then Save and Delete. showMenu() rereads the list first, so the
 * menu shows the folder as it is now. The answer reaches handleMenuResult() only while the bar
 * still exists.
 */
#include "ui/editor/PresetBar.h"
#include "ui/editor/PresetMenuIds.h"

juce::PopupMenu PresetBar::buildMenu() const
{
    const auto current = presets.getPresetName();
    // The current name, taken once, marks the entry that matches it with a tick.
    auto addEntry = [this, &current](juce::PopupMenu& menu, int index)
    {
        menu.addItem(PresetMenuIds::itemIdForEntry(index), list.entryName(index), true,
                     list.entryIsPreset(index, current));
    };

    juce::PopupMenu menu;
    menu.setLookAndFeel(&look);

    menu.addSectionHeader("FACTORY");
    for (int index = 0; index < list.factoryCount; ++index)
        addEntry(menu, index);

    if (list.files.size() > list.factoryCount)
    {
        menu.addSeparator();
        menu.addSectionHeader("YOUR PRESETS");
        for (int index = list.factoryCount; index < list.files.size(); ++index)
            addEntry(menu, index);
    }

    menu.addSeparator();
    menu.addItem(PresetMenuIds::savePreset, "Save preset...", true, false);
    menu.addItem(PresetMenuIds::deletePreset, "Delete preset", !presets.isPresetFactory(), false);
    return menu;
}

void PresetBar::showMenu()
{
    refreshList();
    buildMenu().showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&pill).withMinimumWidth(180),
                              [weakThis = juce::WeakReference<PresetBar>(this)](int result)
                              {
                                  if (auto* bar = weakThis.get())
                                      bar->handleMenuResult(result);
                              });
}

void PresetBar::handleMenuResult(int result)
{
    // 0 is a dismissal. Every other result that is not a command maps to an entry, e.g. 1 to entry
    // 0 and 1003 to entry 1000.
    if (result <= 0)
        return;
    if (result == PresetMenuIds::savePreset)
        showSaveDialog();
    else if (result == PresetMenuIds::deletePreset)
        showDeleteDialog();
    else
        loadEntry(PresetMenuIds::entryForItemId(result));
}
