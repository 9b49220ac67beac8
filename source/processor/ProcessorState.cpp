#include "processor/JittleAudioProcessor.h"
#include "state/NumberText.h"
#include "state/ParameterRecords.h"
#include "state/PresetDocument.h"
#include "state/StateBlock.h"
#include "state/StateXml.h"
#include "state/WindowScale.h"

#include <cmath>

namespace
{
// A stored flag, or the fallback when the state has none.
bool readFlag(const juce::ValueTree& state, const juce::Identifier& name, bool fallback)
{
    return state.hasProperty(name) ? NumberText::parseFlag(state.getProperty(name).toString()) : fallback;
}
} // namespace

void JittleAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    // Hosts ask from any thread; the tree and the preset fields change on others.
    auto state = presets.copyStateWithPreset();
    if (!state.isValid())
        return;

    state.setProperty(StateXml::uiScaleProperty, static_cast<double>(uiScale.load()), nullptr);
    state.setProperty(StateXml::lightningProperty, lightning.load(), nullptr);
    ParameterRecords::writeValuesInForceForNonFinite(state, apvts);

    if (auto xml = state.createXml())
        copyXmlToBinary(*xml, destData);
}

void JittleAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // A project's state is read as a preset file is: bounded, no document type, shallow nesting,
    // root tag compared exactly. The text is checked before any parser sees it.
    const auto xml = PresetDocument::parse(StateBlock::textOf(data, sizeInBytes));
    if (xml == nullptr)
        return;

    // A record without a finite number counts as absent, like a missing one.
    auto state = ParameterRecords::withFiniteValuesOnly(juce::ValueTree::fromXml(*xml));

    auto name = state.getProperty(StateXml::presetNameProperty, "Init").toString();
    if (name.isEmpty())
        name = "Init";
    const auto isFactory = readFlag(state, StateXml::presetIsFactoryProperty, true);

    // Read as the records are: JUCE's own number reader overflows on a long exponent, and a text
    // that is not a number counts as absent.
    const auto scale =
        static_cast<float>(NumberText::parseFinite(state.getProperty(StateXml::uiScaleProperty).toString())
                               .value_or(WindowScale::standard));
    const auto lightningOn = readFlag(state, StateXml::lightningProperty, false);
    state.removeProperty(StateXml::lightningProperty, nullptr);

    presets.replaceState(state, name, isFactory);

    // A non-number would slip through the clamp; it takes the default instead.
    uiScale.exchange(std::isfinite(scale)
                         ? juce::jlimit(float(WindowScale::smallest), float(WindowScale::largest), scale)
                         : float(WindowScale::standard));
    lightning.exchange(lightningOn);

    presets.restoreSnapshotLater();
}
