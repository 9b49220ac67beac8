/*
 * Writes an image as PNG to a hidden temporary file beside the target, and replaces the target
 * only after encoding and flushing succeed.
 */
#include "common/PngFile.h"

bool writePngFile(const juce::Image& image, const juce::File& target)
{
    if (!target.getParentDirectory().isDirectory())
        return false;
    // The inner scope closes the stream before the rename.
    juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream stream(temporary.getFile());
        if (!stream.openedOk())
            return false;
        juce::PNGImageFormat png;
        if (!png.writeImageToStream(image, stream))
            return false;
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}
