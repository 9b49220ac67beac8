/*
 * Judges paths by where they really lead: stat follows links to test for an ordinary file, and
 * realpath canonicalises a path. Containment compares two canonical paths, so links and ".." are
 * resolved before the comparison.
 */
#include "state/FileSystemChecks.h"

#if !JUCE_WINDOWS
#include <cstdlib>
#include <sys/stat.h>
#endif

namespace FileSystemChecks
{
bool isRegularFile(const juce::File& file)
{
    // An empty File is refused before any system call.
    if (file == juce::File())
        return false;
#if JUCE_WINDOWS
    return file.existsAsFile();
#else
    struct stat info
    {
    };
    return ::stat(file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG(info.st_mode);
#endif
}

juce::File resolveRealPath(const juce::File& file)
{
    if (file == juce::File() || !file.exists())
        return {};
#if JUCE_WINDOWS
    return file.isSymbolicLink() ? file.getLinkedTarget() : file;
#else
    // With a null buffer, realpath allocates the result itself; the unique_ptr releases it with
    // free on every return.
    std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(file.getFullPathName().toRawUTF8(), nullptr), &std::free);
    if (resolved == nullptr)
        return {};
    return juce::File(juce::CharPointer_UTF8(resolved.get()));
#endif
}

bool isInsideFolder(const juce::File& file, const juce::File& folder)
{
    const auto realFile = resolveRealPath(file);
    const auto realFolder = resolveRealPath(folder);
    // A path that cannot be resolved is never treated as inside a folder.
    if (realFile == juce::File() || realFolder == juce::File())
        return false;
    return realFile.isAChildOf(realFolder);
}
} // namespace FileSystemChecks
