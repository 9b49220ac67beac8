/*
 * Keeps the current preset's real parameter values as a map, built from the live parameters or
 * read from the preset's file. matchesPresetSnapshot compares that map with the live values to
 * tell whether the preset has been changed. Each map is built without the lock and only swapped in
 * under presetLock, so readers on other threads always see a whole snapshot.
 */
#include "presets/PresetFile.h"
#include "presets/PresetManager.h"
#include "presets/PresetNaming.h"
#include "state/ParameterIds.h"
#include "state/PresetDocument.h"

#include <cmath>

namespace
{
// The value a parameter takes when set to this real value: clamped to its range and snapped to
// its step, exactly as a load would leave it.
float legalValue(const juce::RangedAudioParameter& parameter, float value)
{
    // The round trip through the normalised form applies the parameter's own clamping and step
    // snapping.
    return parameter.convertFrom0to1(parameter.convertTo0to1(value));
}

// Measured in normalised 0..1 units, as used in matchesPresetSnapshot.
constexpr float matchTolerance = 0.0001f;
} // namespace

void PresetManager::capturePresetSnapshot()
{
    std::map<juce::String, float> snapshot;
    for (const auto& id : ParameterIds::presetParameterIds())
        if (auto* value = apvts.getRawParameterValue(id))
            snapshot[id] = value->load();

    const juce::ScopedLock lock(presetLock);
    // Holding the lock only for the swap keeps host threads from waiting while the parameters are
    // read.
    presetSnapshot.swap(snapshot);
}

void PresetManager::restoreSnapshotFromPresetFile(const juce::String& name)
{
    // A factory file wins over a user file of the same name; the factory flag is not consulted.
    auto file = PresetNaming::fileIn(getFactoryFolder(), name);
    if (!file.existsAsFile())
        file = PresetNaming::fileIn(getUserFolder(), name);

    const auto xml = PresetDocument::read(file);
    if (xml == nullptr)
    {
        // A missing or unreadable file falls back to the live values, so the preset reads as
        // unchanged.
        capturePresetSnapshot();
        return;
    }

    std::map<juce::String, float> snapshot;
    for (const auto& id : ParameterIds::presetParameterIds())
    {
        auto* parameter = apvts.getParameter(id);
        if (parameter == nullptr)
            continue;
        // Stored values are legalised so they compare as a load would leave them. A parameter the
        // file lacks takes its live value, as loadPreset would keep it.
        if (const auto stored = PresetFile::findValue(*xml, id))
            snapshot[id] = legalValue(*parameter, *stored);
        else
            snapshot[id] = apvts.getRawParameterValue(id)->load();
    }

    const juce::ScopedLock lock(presetLock);
    presetSnapshot.swap(snapshot);
}

bool PresetManager::matchesPresetSnapshot() const
{
    const juce::ScopedLock lock(presetLock);
    for (const auto& id : ParameterIds::presetParameterIds())
    {
        auto* parameter = apvts.getParameter(id);
        const auto stored = presetSnapshot.find(id);
        // A parameter that has no snapshot entry makes the preset count as modified.
        if (parameter == nullptr || stored == presetSnapshot.end())
            return false;
        // The comparison is done in normalised units, so the tolerance scales with each
        // parameter's range.
        if (std::abs(parameter->getValue() - parameter->convertTo0to1(stored->second)) > matchTolerance)
            return false;
    }
    return true;
}

float PresetManager::getPresetValue(const juce::String& parameterId) const
{
    const juce::ScopedLock lock(presetLock);
    if (const auto stored = presetSnapshot.find(parameterId); stored != presetSnapshot.end())
        return stored->second;
    if (auto* value = apvts.getRawParameterValue(parameterId))
        return value->load();
    // Zero only when the id is neither in the snapshot nor a known parameter.
    return 0.0f;
}

std::map<juce::String, float> PresetManager::getPresetSnapshot() const
{
    const juce::ScopedLock lock(presetLock);
    return presetSnapshot;
}
