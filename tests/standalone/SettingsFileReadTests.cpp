/*
 * Tests SettingsFileRead::read, which looks at what is at the settings path before reading it and
 * reports absent, read or a problem. Each case builds a fresh folder and plants a file, link,
 * FIFO, folder or device link at Jittle.settings, with any link target placed in a sibling folder.
 * It then checks the kind and the problem text. Bytes must come back only for an ordinary file and
 * must equal that file's content.
 */
#include "standalone/SettingsFileRead.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace
{
using Kind = SettingsFileRead::Result::Kind;

// A small limit keeps the size cases cheap: 16 bytes are read, and 17 are refused.
constexpr size_t maxBytes = 16;

void makeLink(const juce::File& link, const juce::String& target)
{
    // An ASSERT in a void helper returns only from the helper, but the failure is still recorded
    // against the test.
    ASSERT_TRUE(juce::File::createSymbolicLink(link, target, false)) << link.getFullPathName();
}
} // namespace

// Whatever is at the path, reading returns at once: a FIFO or a device is never opened, so a test
// that regresses hangs until ctest's timeout ends it.
TEST(SettingsFileRead, OnlyAnOrdinaryFileOfBoundedSizeIsRead)
{
    struct Case
    {
        const char* description;
        std::function<void(const juce::File& file, const juce::File& elsewhere)> plant;
        Kind expectedKind;
        juce::String expectedProblem;
    };
    const auto fill = [](const juce::File& file, int bytes)
    { ASSERT_TRUE(file.replaceWithText(juce::String::repeatedString("x", bytes))); };

    // A dangling link counts as absent, like no file at all. A link to itself is a problem whose
    // text carries the system's error message.
    const std::vector<Case> cases{
        {"nothing", [](const auto&, const auto&) {}, Kind::absent, {}},
        {"a link to nothing",
         [](const auto& file, const auto& elsewhere)
         { makeLink(file, elsewhere.getChildFile("missing").getFullPathName()); },
         Kind::absent,
         {}},
        {"a file of the largest size",
         [&](const auto& file, const auto&) { fill(file, maxBytes); },
         Kind::read,
         {}},
        {"an empty file", [&](const auto& file, const auto&) { fill(file, 0); }, Kind::read, {}},
        {"a link to a file",
         [&](const auto& file, const auto& elsewhere)
         {
             fill(elsewhere.getChildFile("good"), 5);
             makeLink(file, elsewhere.getChildFile("good").getFullPathName());
         },
         Kind::read,
         {}},
        {"a file one byte larger", [&](const auto& file, const auto&) { fill(file, maxBytes + 1); },
         Kind::problem, "is larger than 16 bytes"},
        {"a FIFO",
         [](const auto& file, const auto&)
         { ASSERT_EQ(::mkfifo(file.getFullPathName().toRawUTF8(), 0600), 0); },
         Kind::problem, "is a FIFO, not a file"},
        {"a link to a FIFO",
         [](const auto& file, const auto& elsewhere)
         {
             ASSERT_EQ(::mkfifo(elsewhere.getChildFile("fifo").getFullPathName().toRawUTF8(), 0600), 0);
             makeLink(file, elsewhere.getChildFile("fifo").getFullPathName());
         },
         Kind::problem, "is a FIFO, not a file"},
        {"a folder", [](const auto& file, const auto&) { ASSERT_TRUE(file.createDirectory()); },
         Kind::problem, "is a folder, not a file"},
        {"a link to /dev/zero", [](const auto& file, const auto&) { makeLink(file, "/dev/zero"); },
         Kind::problem, "is a device, not a file"},
        {"a link to itself", [](const auto& file, const auto&) { makeLink(file, file.getFullPathName()); },
         Kind::problem, "cannot be examined (Too many levels of symbolic links)"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.description);
        // TemporaryFile only supplies a unique name. The folder is created at it and removed at
        // the end of each case, so no case sees another's plant.
        const juce::TemporaryFile folder;
        ASSERT_TRUE(folder.getFile().createDirectory());
        const auto file = folder.getFile().getChildFile("Jittle.settings");
        const auto elsewhere = folder.getFile().getChildFile("elsewhere");
        ASSERT_TRUE(elsewhere.createDirectory());
        c.plant(file, elsewhere);

        const auto result = SettingsFileRead::read(file, maxBytes);
        EXPECT_EQ(result.kind, c.expectedKind);
        EXPECT_EQ(result.problem, c.expectedProblem);
        if (result.kind == Kind::read)
        {
            juce::MemoryBlock expected;
            file.loadFileAsData(expected);
            EXPECT_EQ(result.bytes, expected);
        }
        else
        {
            // Anything but an ordinary file must come back with no bytes.
            EXPECT_EQ(result.bytes.getSize(), 0u);
        }
        EXPECT_TRUE(folder.getFile().deleteRecursively());
    }
}
