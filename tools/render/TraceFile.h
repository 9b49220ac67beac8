#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The trace is written, like the output, to a hidden temporary file beside its target and only
// renamed over it by commit(), so a failed run leaves any earlier trace as it was and no file
// behind.
class TraceFile
{
public:
    explicit TraceFile(const juce::File& target);

    bool openedOk() const { return stream != nullptr && stream->openedOk(); }
    juce::OutputStream* getStream() { return stream.get(); }
    bool commit();

private:
    juce::TemporaryFile temporary;
    std::unique_ptr<juce::FileOutputStream> stream;
};
