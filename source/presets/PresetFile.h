#pragma once

#include "state/StateXml.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

// The preset file format: the XML form of the processor's state tree, root "JittleState", one
// "PARAM" element per parameter carrying "id" and "value", and the display name in "presetName".
namespace PresetFile
{
// The reading rule: the "value" of the first "PARAM" whose "id" equals the ID exactly and which has
// a "value". An element without "value" does not hide a later one. A value that is not a finite
// number counts as absent, so it can never reach a parameter.
std::optional<float> findValue(const juce::XmlElement& root, const juce::String& parameterId);

// The display name stored in the file; empty when absent.
juce::String readPresetName(const juce::XmlElement& root);

// Sets the value of the first "PARAM" child with the ID, or appends one when there is none.
void setParameterValue(juce::ValueTree& state, const juce::String& parameterId, float value);

// Writes the tree in the framework's default XML text format (declaration, two-space indent,
// CR LF line ends). The target is replaced only once the whole text is written.
bool write(const juce::ValueTree& state, const juce::File& target);
} // namespace PresetFile
