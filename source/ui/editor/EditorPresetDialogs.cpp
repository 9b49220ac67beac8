/*
 * Runs the save and delete preset dialogs. Each show method creates an AlertWindow on the heap and
 * registers it with trackDialog, so only one dialog is open at a time. It then enters modal state
 * with deleteWhenDismissed set, so the window deletes itself once answered. The callback holds
 * SafePointers to both the editor and the dialog, reads what it needs, hides the dialog and
 * forwards the result to the matching handle method. Only a confirm result reaches the processor,
 * and the lists and displays are refreshed only after the processor reports success.
 */
#include "ui/editor/JittleAudioProcessorEditor.h"

#include "presets/PresetNaming.h"

namespace
{
// Button results: Return triggers the confirm button and Escape triggers Cancel.
constexpr int confirm = 1;
constexpr int cancel = 0;
constexpr const char* nameField = "name";

void addButtons(juce::AlertWindow& dialog, const juce::String& confirmText)
{
    dialog.addButton(confirmText, confirm, juce::KeyPress(juce::KeyPress::returnKey));
    dialog.addButton("Cancel", cancel, juce::KeyPress(juce::KeyPress::escapeKey));
}
} // namespace

void JittleAudioProcessorEditor::showSaveDialog()
{
    auto* dialog =
        new juce::AlertWindow("Save preset", "Name your mischief:", juce::MessageBoxIconType::NoIcon, this);
    dialog->setLookAndFeel(&gremlinLook);
    // The name field starts empty for a factory preset and holds the current name for a user
    // preset.
    dialog->addTextEditor(
        nameField, jittleProcessor.isPresetFactory() ? juce::String() : jittleProcessor.getPresetName(),
        "Preset name", false);
    addButtons(*dialog, "Save");
    trackDialog(dialog);

    // Both ends may be gone by the time the user answers: the editor when the host closed the
    // window, the dialog when the editor closed it on the way out.
    dialog->enterModalState(true,
                            juce::ModalCallbackFunction::create(
                                [safeThis = SafePointer<JittleAudioProcessorEditor>(this),
                                 safeDialog = SafePointer<juce::AlertWindow>(dialog)](int result)
                                {
                                    if (safeDialog == nullptr)
                                        return;
                                    // The typed name is read while the dialog is known to exist,
                                    // before it is hidden and later deleted.
                                    const auto typedName = safeDialog->getTextEditorContents(nameField);
                                    safeDialog->setVisible(false);
                                    if (safeThis != nullptr)
                                        safeThis->handleSaveDialogResult(result, typedName);
                                }),
                            true);
}

void JittleAudioProcessorEditor::handleSaveDialogResult(int result, const juce::String& typedName)
{
    // Cancel, or any result other than confirm, does nothing; so does a name that is empty after
    // trimming spaces.
    if (result != confirm)
        return;
    const auto name = typedName.trim();
    if (name.isEmpty())
        return;
    // The list, pill and knob reset values are refreshed only when the saved file now exists.
    if (jittleProcessor.saveUserPreset(name).existsAsFile())
    {
        refreshPresetList();
        refreshPresetDisplay();
        refreshResetValues();
    }
}

void JittleAudioProcessorEditor::showDeleteDialog()
{
    // Factory presets cannot be deleted, so no dialog opens for them.
    if (jittleProcessor.isPresetFactory())
        return;

    const auto name = jittleProcessor.getPresetName();
    // The file is resolved now and captured by value, so the callback deletes the preset that was
    // named when the dialog opened.
    const auto file = PresetNaming::fileIn(jittleProcessor.getUserPresetFolder(), name);
    auto* dialog = new juce::AlertWindow("Delete preset", "Delete '" + name + "'? This can't be undone.",
                                         juce::MessageBoxIconType::WarningIcon, this);
    dialog->setLookAndFeel(&gremlinLook);
    addButtons(*dialog, "Delete");
    trackDialog(dialog);

    dialog->enterModalState(true,
                            juce::ModalCallbackFunction::create(
                                [safeThis = SafePointer<JittleAudioProcessorEditor>(this),
                                 safeDialog = SafePointer<juce::AlertWindow>(dialog), file](int result)
                                {
                                    if (safeDialog == nullptr)
                                        return;
                                    safeDialog->setVisible(false);
                                    if (safeThis != nullptr)
                                        safeThis->handleDeleteDialogResult(result, file);
                                }),
                            true);
}

void JittleAudioProcessorEditor::handleDeleteDialogResult(int result, const juce::File& file)
{
    // After a successful delete the list is rescanned and its first entry is loaded, which is the
    // first factory preset when any exist.
    if (result != confirm || !jittleProcessor.deleteUserPreset(file))
        return;
    refreshPresetList();
    if (!presetFiles.isEmpty())
        loadEntry(0);
}

void JittleAudioProcessorEditor::trackDialog(juce::AlertWindow* dialog)
{
    // One dialog at a time: a newer one replaces any that is still open.
    closeOpenDialog();
    // The SafePointer becomes null by itself if the dialog deletes itself after being dismissed.
    openDialog = dialog;
}

void JittleAudioProcessorEditor::closeOpenDialog()
{
    // Deleting a modal window cancels it; its callback then finds no dialog and does nothing.
    if (auto* dialog = openDialog.getComponent())
    {
        // The tracker is cleared before the delete, so it never refers to a window being
        // destroyed.
        openDialog = nullptr;
        delete dialog;
    }
}
