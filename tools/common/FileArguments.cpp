/*
 * Checks a tool's input and output paths before any is opened. Each path becomes a FileIdentity
 * through a platform call (stat on POSIX, a handle's file information on Windows), and
 * refuseUnsafeFiles compares identities to refuse an input that is not a regular file, an output
 * that would overwrite the input, an existing output that is not a regular file, and two outputs
 * that are one file. The first problem found comes back as a CommandLineError with exit code 2;
 * when every check passes nothing is returned.
 */
#include "common/FileArguments.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>

#if JUCE_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace
{
// Two paths name the same file when both exist with the same device and inode, or when neither
// exists yet and their folders resolve to the same real folder with the same file name.
struct FileIdentity
{
    bool exists = false;
    bool isRegular = false;
    std::uint64_t device = 0; // a volume serial number on Windows
    std::uint64_t inode = 0;  // a file index on Windows
    juce::String resolvedPath;

    bool isSameAs(const FileIdentity& other) const
    {
        // An existing file and a missing one never match.
        if (exists != other.exists)
            return false;
        // Device and inode catch hard links and different spellings of one path.
        if (exists)
            return device == other.device && inode == other.inode;
        // On Windows both sides are lowercased before this comparison.
        return resolvedPath == other.resolvedPath;
    }
};

#if JUCE_WINDOWS
juce::String realFolderPath(const juce::File& folder)
{
    wchar_t resolved[MAX_PATH * 4] = {};
    // When the buffer is too small the call returns the size it needs, hence the upper bound; on
    // failure the unresolved path is used.
    const auto length = GetFullPathNameW(folder.getFullPathName().toWideCharPointer(),
                                         static_cast<DWORD>(std::size(resolved)), resolved, nullptr);
    return length > 0 && length < std::size(resolved) ? juce::String(resolved).toLowerCase()
                                                      : folder.getFullPathName().toLowerCase();
}

// A volume serial number and a file index name one file whatever the path to it, hard links too.
// Only a file on a disk is regular: a pipe ("\\.\pipe\...") or a device ("NUL", "CON") is not.
FileIdentity identify(const juce::File& file)
{
    FileIdentity identity;
    // Zero access with backup semantics opens folders too and reads only the file's metadata; the
    // share flags keep a file open elsewhere from failing the call.
    const HANDLE handle = CreateFileW(file.getFullPathName().toWideCharPointer(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION info = {};
    if (handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &info))
    {
        identity.exists = true;
        identity.isRegular =
            GetFileType(handle) == FILE_TYPE_DISK && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        identity.device = info.dwVolumeSerialNumber;
        // The 64-bit index is the high half shifted up by 32, or-ed with the low half.
        identity.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    }
    else
        identity.resolvedPath =
            realFolderPath(file.getParentDirectory()) + "\\" + file.getFileName().toLowerCase();
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    return identity;
}
#else
juce::String realFolderPath(const juce::File& folder)
{
    // realpath allocates its result when given a null buffer, and the unique_ptr frees it; a
    // folder that cannot be resolved keeps its plain path.
    std::unique_ptr<char, decltype(&std::free)> resolved(
        realpath(folder.getFullPathName().toRawUTF8(), nullptr), &std::free);
    return resolved != nullptr ? juce::String::fromUTF8(resolved.get()) : folder.getFullPathName();
}

FileIdentity identify(const juce::File& file)
{
    FileIdentity identity;
    struct stat info = {};
    // stat follows symbolic links, so a link to the input carries the input's identity.
    if (stat(file.getFullPathName().toRawUTF8(), &info) == 0)
    {
        identity.exists = true;
        identity.isRegular = S_ISREG(info.st_mode);
        identity.device = static_cast<std::uint64_t>(info.st_dev);
        identity.inode = static_cast<std::uint64_t>(info.st_ino);
    }
    else
        identity.resolvedPath = realFolderPath(file.getParentDirectory()) + "/" + file.getFileName();
    return identity;
}
#endif

CommandLineError refusal(const juce::String& message)
{
    return {message, 2};
}
} // namespace

std::optional<CommandLineError> refuseUnsafeFiles(const juce::File& input,
                                                  const std::vector<WrittenFile>& written)
{
    // A default File means the tool reads no input; the input check and the overwrite check are
    // then skipped.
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
        // Each output is compared with every earlier one, so two missing outputs that resolve to
        // one path are refused too, with both roles named.
        for (size_t earlier = 0; earlier < identities.size(); ++earlier)
            if (identity.isSameAs(identities[earlier]))
                return refusal(target.role + " and " + written[earlier].role + " are the same file: " + path);
        identities.push_back(identity);
    }
    return std::nullopt;
}
