#pragma once

#include "support/ToolProcess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testing_support
{
// A refusal is one line naming the tool and the problem (and the file, where it names one), with the
// exit code for its kind: 2 for a bad argument, 1 for a file that cannot be read or written.
inline void expectOneLineRefusal(const ToolRun& run, const juce::String& tool, int exitCode,
                                 const juce::String& problem)
{
    EXPECT_EQ(run.exitCode, exitCode) << run.output;
    const auto lines = toolLines(run.output);
    EXPECT_EQ(lines.size(), 1) << run.output;
    EXPECT_TRUE(lines[0].startsWith(tool + ": ")) << run.output;
    EXPECT_TRUE(lines[0].contains(problem)) << run.output << " (expected '" << problem << "')";
}

// Every name in the folder and below it, hidden ones (a temporary file left behind) included, sorted.
inline juce::StringArray folderListing(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry :
         juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFilesAndDirectories))
        names.add(entry.getFile().getRelativePathFrom(folder));
    names.sort(false);
    return names;
}

// A character device to give a tool as a file to write. As root a tool that regressed could replace a
// system node, so root gets its own node (the null device's numbers) in the given folder; empty when
// it cannot make one.
inline juce::String makeDeviceNode(const juce::File& folder)
{
    if (geteuid() != 0)
        return "/dev/null";
    const auto node = folder.getChildFile("device.wav").getFullPathName();
    if (mknod(node.toRawUTF8(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        return {};
    return node;
}

inline bool isCharacterDevice(const juce::String& path)
{
    struct stat info = {};
    return stat(path.toRawUTF8(), &info) == 0 && S_ISCHR(info.st_mode);
}

inline bool isFifo(const juce::String& path)
{
    struct stat info = {};
    return stat(path.toRawUTF8(), &info) == 0 && S_ISFIFO(info.st_mode);
}
} // namespace testing_support
