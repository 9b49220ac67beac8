#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Reads a file that claims to be a preset, or a host's project state, into an XML element, refusing
// anything that is not one. Both come from anywhere, so reading is bounded: ordinary files only, at most
// maxPresetFileBytes, no document type declaration (its entities can expand without limit), and a
// shallow element nesting (the XML parser recurses once per level).
namespace PresetDocument
{
inline constexpr juce::int64 maxPresetFileBytes = 1 << 20;
inline constexpr int maxNestingDepth = 32;

// The root element when the file is a readable XML document whose root tag is exactly
// "JittleState"; nullptr otherwise.
std::unique_ptr<juce::XmlElement> read(const juce::File& file);

// The same checks and parse for a document already in memory (a host's project state carries
// the same tree as a preset file): the root element, or nullptr when the text is refused.
std::unique_ptr<juce::XmlElement> parse(const juce::String& text);

// A document we wrote is UTF-8. Text from outside that is not must go no further: JUCE's string
// functions step over a malformed sequence one way when counting and another when copying or
// skipping, and read and write past the end of the text.
bool isUtf8(const juce::String& text);

// The text checks made before parsing, UTF-8 first: empty when the text may be parsed, otherwise a short
// phrase saying what is wrong with it ("is cut short", "nests deeper than 32 levels").
juce::String problemWith(const juce::String& text);
bool isSafeToParse(const juce::String& text);
} // namespace PresetDocument
