/*
 * Keeps the preset pill in step with the preset manager. The arrows step from the current name
 * through the list cached by refreshList(). A load that succeeds refreshes the pill and calls
 * onPresetChanged. refreshDisplay() does nothing unless the name or the match state has changed
 * since it last ran.
 */
#include "ui/editor/PresetBar.h"

PresetBar::PresetBar(PresetManager& presetManager, juce::Component& parent, juce::LookAndFeel& lookAndFeel)
    : presets(presetManager), dialogParent(parent), look(lookAndFeel)
{
    pill.onPrevious = [this] { step(-1); };
    pill.onNext = [this] { step(+1); };
    pill.onOpenMenu = [this] { showMenu(); };
}

PresetBar::~PresetBar()
{
    closeOpenDialog();
}

void PresetBar::refreshList()
{
    list = presets.listPresets();
}

void PresetBar::step(int delta)
{
    loadEntry(list.stepFrom(presets.getPresetName(), delta));
}

void PresetBar::loadEntry(int index)
{
    if (presets.loadEntry(list, index))
    {
        refreshDisplay();
        // refreshDisplay() may have called it already if the name changed.
        if (onPresetChanged)
            onPresetChanged();
    }
}

void PresetBar::refreshDisplay()
{
    const auto name = presets.getPresetName();
    const bool match = presets.matchesPresetSnapshot();
    if (name == shownPresetName && match == shownPresetMatches)
        return;

    shownPresetName = name;
    shownPresetMatches = match;

    const auto text = name.toUpperCase();
    if (text != pill.name || match != pill.matchesPreset)
    {
        pill.name = text;
        pill.matchesPreset = match;
        pill.repaint();
    }
    if (onPresetChanged)
        onPresetChanged();
}
