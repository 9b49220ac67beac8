#pragma once

#include <juce_core/juce_core.h>

namespace testing_support
{
// A processor state block around any text, laid out as JUCE's copyXmlToBinary lays it out but built
// without parsing the text (the framework's writer would have to parse hostile text first).
inline juce::MemoryBlock stateBlockAround(const void* textBytes, size_t size)
{
    juce::MemoryOutputStream out;
    out.writeInt(0x21324356);
    out.writeInt(static_cast<int>(size));
    out.write(textBytes, size);
    out.writeByte(0);
    return out.getMemoryBlock();
}

inline juce::MemoryBlock stateBlockAround(const juce::String& text)
{
    return stateBlockAround(text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace testing_support
