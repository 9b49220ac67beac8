/*
 * Tests StaleTemporaries::isTemporaryName, which decides whether a file name is one the framework
 * gives to a temporary beside the settings file. A table fixes the accepted shape, and a second
 * test checks names drawn by real TemporaryFile objects and numbered versions of them.
 */
#include "standalone/StaleTemporaries.h"

#include <gtest/gtest.h>

namespace
{
// Nothing is created at this path; it only supplies the name the temporaries are built from.
const juce::File settingsFile("/home/someone/.config/Jittle.settings");
} // namespace

TEST(StaleTemporaries, OnlyTheNamesTheFrameworkGivesTheSettingsFilesTemporariesCount)
{
    struct Case
    {
        const char* name;
        bool expected;
    };
    // Accepted names are the settings name, then _temp, then lower-case hex digits, then an
    // optional _number, with the same extension. Upper-case hex, a missing or non-hex tail,
    // another extension or another name are refused.
    const std::vector<Case> cases{
        {"Jittle_temp1a2b3c4d.settings", true},
        {"Jittle_tempdeadbeef_2.settings", true},
        {"Jittle_temp7f3.settings", true},
        {"Jittle_temp0.settings", true},
        {"Jittle_temp.settings", false},
        {"Jittle_template.settings", false},
        {"Jittle_temp1A2B.settings", false},
        {"Jittle_temp1a2b.settings.bak", false},
        {"Jittle_temp1a2b.xml", false},
        {"Other_temp1a2b.settings", false},
        {"jittle_temp1a2b.settings", false},
        {"Jittle.settings", false},
        {"Jittle.settings.bad-20250101-000000", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StaleTemporaries::isTemporaryName(c.name, settingsFile), c.expected) << c.name;
}

// Against the framework itself: it saves the settings through a TemporaryFile beside them, and when
// the name it draws is taken it numbers it through File::getNonexistentChildFile. Both kinds of name
// are recognised.
TEST(StaleTemporaries, EveryTemporaryTheFrameworkMakesForTheSettingsFileIsRecognised)
{
    const juce::TemporaryFile folder;
    ASSERT_TRUE(folder.getFile().createDirectory());
    const auto settings = folder.getFile().getChildFile("Jittle.settings");

    // Each drawn name is created, so getNonexistentChildFile has to number the next one, and that
    // numbered form must match too.
    for (int i = 0; i < 200; ++i)
    {
        const juce::TemporaryFile temporary(settings);
        const auto drawn = temporary.getFile();
        EXPECT_EQ(drawn.getParentDirectory(), folder.getFile()) << drawn.getFileName();
        EXPECT_TRUE(StaleTemporaries::isTemporaryName(drawn.getFileName(), settings)) << drawn.getFileName();

        ASSERT_TRUE(drawn.create());
        const auto numbered = folder.getFile().getNonexistentChildFile(drawn.getFileNameWithoutExtension(),
                                                                       drawn.getFileExtension(), false);
        EXPECT_NE(numbered, drawn);
        EXPECT_TRUE(StaleTemporaries::isTemporaryName(numbered.getFileName(), settings))
            << numbered.getFileName();
    }
    EXPECT_TRUE(folder.getFile().deleteRecursively());
}
