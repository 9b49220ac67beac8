/*
 * Opens the save and delete dialogs as heap AlertWindows that delete themselves when dismissed,
 * and trackDialog() keeps only the newest one open. Their callbacks check weak and safe pointers,
 * read what they need and hide the dialog. They then pass the answer to handleSaveDialogResult()
 * or handleDeleteDialogResult(), the handlers a test can also call directly.
 */
#include "ui/editor/PresetBar.h"

#include "presets/PresetNaming.h"

namespace
{
// Return answers confirm and Escape answers cancel; the handlers act only on confirm.
constexpr int confirm = 1;
constexpr int cancel = 0;
constexpr const char* nameField = "name";

void addButtons(juce::AlertWindow& dialog, const juce::String& confirmText)
{
    dialog.addButton(confirmText, confirm, juce::KeyPress(juce::KeyPress::returnKey));
    dialog.addButton("Cancel", cancel, juce::KeyPress(juce::KeyPress::escapeKey));
}
} // namespace

void PresetBar::showSaveDialog()
{
    auto* dialog = new juce::AlertWindow(
        "Save preset", "Name your mischief:", juce::MessageBoxIconType::NoIcon, &dialogParent);
    dialog->setLookAndFeel(&look);
    // For a factory preset the field starts empty; for a user preset it offers that preset's own
    // name.
    dialog->addTextEditor(nameField, presets.isPresetFactory() ? juce::String() : presets.getPresetName(),
                          "Preset name", false);
    addButtons(*dialog, "Save");
    trackDialog(dialog);

    // Both ends may be gone by the time the user answers: the bar when the host closed the
    // window, the dialog when the bar closed it on the way out.
    dialog->enterModalState(
        true,
        juce::ModalCallbackFunction::create(
            [weakThis = juce::WeakReference<PresetBar>(this),
             safeDialog = juce::Component::SafePointer<juce::AlertWindow>(dialog)](int result)
            {
                if (safeDialog == nullptr)
                    return;
                const auto typedName = safeDialog->getTextEditorContents(nameField);
                safeDialog->setVisible(false);
                if (auto* bar = weakThis.get())
                    bar->handleSaveDialogResult(result, typedName);
            }),
        true);
}

void PresetBar::handleSaveDialogResult(int result, const juce::String& typedName)
{
    if (result != confirm)
        return;
    // A name of only spaces saves nothing, and '  Zap ' saves as 'Zap'.
    const auto name = typedName.trim();
    if (name.isEmpty())
        return;
    // Success is judged by whether the returned file exists. The list is refreshed so the menu
    // shows the new entry.
    if (presets.saveUserPreset(name).existsAsFile())
    {
        refreshList();
        refreshDisplay();
        if (onPresetChanged)
            onPresetChanged();
    }
}

void PresetBar::showDeleteDialog()
{
    // Matches the menu, where Delete is disabled for factory presets.
    if (presets.isPresetFactory())
        return;

    const auto name = presets.getPresetName();
    // Fixed when the dialog opens and captured by its callback, so confirming deletes this file
    // even if the current preset has changed since.
    const auto file = PresetNaming::fileIn(presets.getUserFolder(), name);
    auto* dialog = new juce::AlertWindow("Delete preset", "Delete '" + name + "'? This can't be undone.",
                                         juce::MessageBoxIconType::WarningIcon, &dialogParent);
    dialog->setLookAndFeel(&look);
    addButtons(*dialog, "Delete");
    trackDialog(dialog);

    dialog->enterModalState(
        true,
        juce::ModalCallbackFunction::create(
            [weakThis = juce::WeakReference<PresetBar>(this),
             safeDialog = juce::Component::SafePointer<juce::AlertWindow>(dialog), file](int result)
            {
                if (safeDialog == nullptr)
                    return;
                safeDialog->setVisible(false);
                if (auto* bar = weakThis.get())
                    bar->handleDeleteDialogResult(result, file);
            }),
        true);
}

void PresetBar::handleDeleteDialogResult(int result, const juce::File& file)
{
    // After a delete, the list's first entry, if there is one, is loaded in place of the deleted
    // preset.
    if (result != confirm || !presets.deleteUserPreset(file))
        return;
    refreshList();
    if (!list.files.isEmpty())
        loadEntry(0);
}

void PresetBar::trackDialog(juce::AlertWindow* dialog)
{
    // One dialog at a time: a newer one replaces any that is still open.
    closeOpenDialog();
    openDialog = dialog;
}

void PresetBar::closeOpenDialog()
{
    // Deleting a modal window cancels it; its callback then finds no dialog and does nothing.
    if (auto* dialog = openDialog.getComponent())
    {
        openDialog = nullptr;
        delete dialog;
    }
}
