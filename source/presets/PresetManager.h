#pragma once

#include "presets/PresetList.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

// The presets of one plug-in instance: where they live, which one is current (its name, whether it
// came from the factory list, and the values it holds), and the operations on them.
//
// Hosts save and restore the state from threads of their own, so the current preset's fields and
// the parameter tree's replacement and copies are guarded by one lock; the audio thread never
// touches them. Everything else runs on the message thread.
class PresetManager
{
public:
    PresetManager(juce::AudioProcessorValueTreeState& parameters, const juce::File& rootFolder);
    ~PresetManager();

    // The per-user folder the plug-in keeps its presets in.
    static juce::File defaultRootFolder();

    juce::File getRootFolder() const { return root; }
    juce::File getFactoryFolder() const;
    juce::File getUserFolder() const;

    // Writes the factory set when it is missing or was written by an older version.
    void ensureFactoryPresets();

    PresetList listPresets() const;

    // Sets every preset parameter the file holds and makes the file the current preset; false,
    // changing nothing, when the file is not a preset.
    bool loadPreset(const juce::File& file, bool isFactory);
    // Loads a list entry, as a factory preset when it is one of the list's factory entries.
    bool loadEntry(const PresetList& list, int index);
    // Loads the entry `delta` steps from the current preset's; false for an empty list.
    bool stepPreset(const PresetList& list, int delta);

    // Saves the live values as a user preset and makes it current; the file, or an empty File when
    // nothing was saved.
    juce::File saveUserPreset(const juce::String& name);
    // Deletes a preset file that really lives in the user folder; the current preset stays.
    bool deleteUserPreset(const juce::File& file);

    juce::String getPresetName() const;
    bool isPresetFactory() const;
    // Names the current preset without loading anything, as a restored project does.
    void setCurrentPreset(const juce::String& name, bool isFactory);

    // The current preset's values: taken from the live parameters, or read from its file.
    void capturePresetSnapshot();
    void restoreSnapshotFromPresetFile(const juce::String& name);
    // Rebuilds the snapshot from the current preset's file later, on the message thread, if this
    // manager still exists by then.
    void restoreSnapshotLater();
    bool matchesPresetSnapshot() const;
    // The current preset's value of a parameter; the live value for one it does not hold.
    float getPresetValue(const juce::String& parameterId) const;
    std::map<juce::String, float> getPresetSnapshot() const;

    // The parameter tree with the current preset's name and flag, copied as one.
    juce::ValueTree copyStateWithPreset() const;
    // Replaces the parameter tree and names the current preset as one. A parameter the state has
    // no record for keeps its current value.
    void replaceState(const juce::ValueTree& state, const juce::String& name, bool isFactory);

private:
    juce::AudioProcessorValueTreeState& apvts;
    const juce::File root;

    mutable juce::CriticalSection presetLock;
    juce::String presetName{"Init"};
    bool presetIsFactory = true;
    std::map<juce::String, float> presetSnapshot;

    JUCE_DECLARE_WEAK_REFERENCEABLE(PresetManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetManager)
};
