#include "presets/FolderListing.h"

#include "state/Utf8Text.h"

#ifndef _WIN32
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#endif

namespace FolderListing
{
#ifdef _WIN32
// Windows names are UTF-16, which JUCE turns into well-formed strings.
juce::Array<juce::File> filesIn(const juce::File& folder, const juce::String& wildcard)
{
    return folder.findChildFiles(juce::File::findFiles, false, wildcard, juce::File::FollowSymlinks::yes);
}
#else
juce::Array<juce::File> filesIn(const juce::File& folder, const juce::String& wildcard)
{
    juce::Array<juce::File> files;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.getFullPathName().toRawUTF8()), ::closedir);
    if (dir == nullptr)
        return files;

    const char* pattern = wildcard.toRawUTF8();
    while (const auto* entry = ::readdir(dir.get()))
    {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 ||
            !Utf8Text::isSafe(name, std::strlen(name)) || ::fnmatch(pattern, name, FNM_CASEFOLD) != 0)
            continue;

        // Following links, as JUCE does: a link to a folder is a folder.
        const auto file = folder.getChildFile(juce::String::fromUTF8(name));
        if (!file.isDirectory())
            files.add(file);
    }
    return files;
}
#endif
} // namespace FolderListing
