#include "common/FileArguments.h"

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace
{
// Two paths name the same file when both exist with the same device and inode, or when neither
// exists yet and their folders resolve to the same real folder with the same file name.
struct FileIdentity
{
    bool exists = false;
    bool isRegular = false;
    dev_t device = 0;
    ino_t inode = 0;
    juce::String resolvedPath;

    bool isSameAs(const FileIdentity& other) const
    {
        if (exists != other.exists)
            return false;
        if (exists)
            return device == other.device && inode == other.inode;
        return resolvedPath == other.resolvedPath;
    }
};

juce::String realFolderPath(const juce::File& folder)
{
    std::unique_ptr<char, decltype(&std::free)> resolved(
        realpath(folder.getFullPathName().toRawUTF8(), nullptr), &std::free);
    return resolved != nullptr ? juce::String::fromUTF8(resolved.get()) : folder.getFullPathName();
}

FileIdentity identify(const juce::File& file)
{
    FileIdentity identity;
    struct stat info = {};
    if (stat(file.getFullPathName().toRawUTF8(), &info) == 0)
    {
        identity.exists = true;
        identity.isRegular = S_ISREG(info.st_mode);
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
    }
    else
        identity.resolvedPath = realFolderPath(file.getParentDirectory()) + "/" + file.getFileName();
    return identity;
}

CommandLineError refusal(const juce::String& message)
{
    return {message, 2};
}
} // namespace

std::optional<CommandLineError> refuseUnsafeFiles(const juce::File& input,
                                                  const std::vector<WrittenFile>& written)
{
    const bool readsInput = input != juce::File();
    const auto inputIdentity = readsInput ? identify(input) : FileIdentity{};
    if (readsInput && !inputIdentity.isRegular)
        return refusal("input is not a regular file: " + input.getFullPathName());

    std::vector<FileIdentity> identities;
    for (const auto& target : written)
    {
        const auto identity = identify(target.file);
        const auto path = target.file.getFullPathName();
        if (readsInput && identity.isSameAs(inputIdentity))
            return refusal(target.role + " would overwrite the input: " + path);
        if (identity.exists && !identity.isRegular)
            return refusal(target.role + " exists and is not a regular file: " + path);
        for (size_t earlier = 0; earlier < identities.size(); ++earlier)
            if (identity.isSameAs(identities[earlier]))
                return refusal(target.role + " and " + written[earlier].role + " are the same file: " + path);
        identities.push_back(identity);
    }
    return std::nullopt;
}
