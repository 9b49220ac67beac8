/*
 * Opens the hidden temporary stream only when the target's folder already exists, so openedOk is
 * false otherwise; commit flushes and closes the stream, then renames over the target only if
 * every write succeeded.
 */
#include "render/TraceFile.h"

TraceFile::TraceFile(const juce::File& target) : temporary(target, juce::TemporaryFile::useHiddenFile)
{
    if (target.getParentDirectory().isDirectory())
        stream = std::make_unique<juce::FileOutputStream>(temporary.getFile());
}

bool TraceFile::commit()
{
    if (!openedOk())
        return false;
    stream->flush();
    const bool written = stream->getStatus().wasOk();
    stream.reset();
    return written && temporary.overwriteTargetFileWithTemporary();
}
