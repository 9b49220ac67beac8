#pragma once

#include "presets/PresetManager.h"
#include "ui/components/PresetPill.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The preset selector of the window: the pill showing the current preset, its arrows stepping
// through the list, its menu, and the save and delete dialogs. The window places the pill; every
// menu's and dialog's answer goes through a handler a test can call with a result of its own.
class PresetBar
{
public:
    // Dialogs open centred on `dialogParent`; menus and dialogs are drawn with `look`, which must
    // outlive the bar.
    PresetBar(PresetManager& presets, juce::Component& dialogParent, juce::LookAndFeel& look);
    ~PresetBar();

    PresetPill& getPill() noexcept { return pill; }

    // Called whenever the current preset may have changed what its values are: after a load or a
    // save, and when the display notices another preset or a change of match.
    std::function<void()> onPresetChanged;

    void refreshList();
    const PresetList& getList() const noexcept { return list; }

    void step(int delta);

    void showMenu();
    juce::PopupMenu buildMenu() const;
    void handleMenuResult(int result);

    void showSaveDialog();
    void handleSaveDialogResult(int result, const juce::String& typedName);
    void showDeleteDialog();
    void handleDeleteDialogResult(int result, const juce::File& file);

    // The save or delete dialog while it is open.
    juce::AlertWindow* getOpenDialog() const { return openDialog.getComponent(); }
    void closeOpenDialog();

    // Brings the pill up to date with the current preset's name and whether the settings still
    // match it.
    void refreshDisplay();

private:
    void loadEntry(int index);
    void trackDialog(juce::AlertWindow* dialog);

    PresetManager& presets;
    juce::Component& dialogParent;
    juce::LookAndFeel& look;

    PresetPill pill;
    PresetList list;
    juce::String shownPresetName;
    bool shownPresetMatches = true;

    // One dialog at a time; it never outlives the bar and the look it is drawn with.
    juce::Component::SafePointer<juce::AlertWindow> openDialog;

    JUCE_DECLARE_WEAK_REFERENCEABLE(PresetBar)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetBar)
};
