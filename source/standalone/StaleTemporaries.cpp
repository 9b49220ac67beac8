/*
 * Lists the settings file's folder and deletes every entry that is not hidden, matches JUCE's
 * temporary-name pattern, and is an ordinary file as lstat sees it. The return value counts only
 * successful deletions.
 */
#include "standalone/StaleTemporaries.h"

#include "presets/FolderListing.h"

#include <cstdio>
#include <sys/stat.h>

namespace StaleTemporaries
{
bool isTemporaryName(const juce::String& fileName, const juce::File& settingsFile)
{
    const auto prefix = settingsFile.getFileNameWithoutExtension() + "_temp";
    const auto suffix = settingsFile.getFileExtension();
    if (!fileName.startsWith(prefix) || !fileName.endsWith(suffix))
        return false;

    // For "Jittle.settings", the prefix is "Jittle_temp" and the suffix is ".settings".
    // "Jittle_temp3f0a_2.settings" leaves "3f0a_2", which is kept. "Jittle_temp.settings" leaves
    // an empty middle, which is refused.
    const auto middle = fileName.substring(prefix.length(), fileName.length() - suffix.length());
    return middle.isNotEmpty() && middle.containsOnly("0123456789abcdef_");
}

int removeBeside(const juce::File& settingsFile)
{
    int removed = 0;
    for (const auto& file : FolderListing::filesIn(settingsFile.getParentDirectory(), "*"))
    {
        if (file.getFileName().startsWithChar('.') || !isTemporaryName(file.getFileName(), settingsFile))
            continue;

        // Not through a link: only the file JUCE wrote goes.
        struct stat info
        {
        };
        const auto path = file.getFullPathName();
        // A link, a folder or a FIFO with a matching name is skipped and not counted.
        if (::lstat(path.toRawUTF8(), &info) == 0 && S_ISREG(info.st_mode) &&
            std::remove(path.toRawUTF8()) == 0)
            ++removed;
    }
    return removed;
}
} // namespace StaleTemporaries
