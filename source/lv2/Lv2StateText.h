#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

// The plug-in's state as the text the LV2 state key holds: JUCE's MemoryBlock::toBase64Encoding of the
// processor's state block, "LENGTH.CHARACTERS", which the bundles before this one wrote too, so that
// sessions and presets saved with them load.
namespace Lv2StateText
{
// A state block larger than this is no state of this plug-in.
inline constexpr std::size_t maxBytes = 16u << 20;

juce::String encode(const juce::MemoryBlock& block);

// The block the text carries; nothing when it is not such a text, or when its declared length is
// above maxBytes or longer than its characters hold, which is refused before anything is allocated.
// The text ends at its first zero or after size bytes.
std::optional<juce::MemoryBlock> decode(const char* text, std::size_t size);
} // namespace Lv2StateText
