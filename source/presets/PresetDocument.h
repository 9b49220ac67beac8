#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Reads a file that claims to be a preset into an XML element, refusing anything that is not one.
// Preset files come from anywhere, so reading is bounded: ordinary files only, at most
// maxPresetFileBytes, no document type declaration (its entities can expand without limit), and a
// shallow element nesting (the XML parser recurses once per level).
namespace PresetDocument
{
inline constexpr juce::int64 maxPresetFileBytes = 1 << 20;
inline constexpr int maxNestingDepth = 32;

// The root element when the file is a readable XML document whose root tag is exactly
// "JittleState"; nullptr otherwise.
std::unique_ptr<juce::XmlElement> read(const juce::File& file);

// The text checks made before parsing; exposed so that tests can reach them without files.
bool isSafeToParse(const juce::String& text);
} // namespace PresetDocument
