#include "render/RenderPaths.h"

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

std::optional<CommandLineError> checkRenderPaths(const RenderOptions& options)
{
    const auto input = identify(options.input);
    if (!input.isRegular)
        return refusal("input is not a regular file: " + options.input.getFullPathName());

    struct Target
    {
        const char* role;
        juce::File file;
        FileIdentity identity;
    };
    std::vector<Target> targets{{"output", options.output, identify(options.output)}};
    if (options.trace != juce::File())
        targets.push_back({"trace", options.trace, identify(options.trace)});

    for (const auto& target : targets)
    {
        const auto path = target.file.getFullPathName();
        if (target.identity.isSameAs(input))
            return refusal(juce::String(target.role) + " would overwrite the input: " + path);
        if (target.identity.exists && !target.identity.isRegular)
            return refusal(juce::String(target.role) + " exists and is not a regular file: " + path);
    }
    if (targets.size() == 2 && targets[0].identity.isSameAs(targets[1].identity))
        return refusal("trace and output are the same file: " + targets[1].file.getFullPathName());
    return std::nullopt;
}
