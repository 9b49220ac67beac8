#include "PresetTestSupport.h"

#include "presets/PresetList.h"

#include <cstdio>
#include <fstream>

namespace
{
class PresetListTest : public PresetTest
{
protected:
    juce::File writeUserFile(const juce::String& fileName)
    {
        return writeText(userFolder().getChildFile(fileName), presetText(param("jt_gate", "0.5")));
    }
};

TEST_F(PresetListTest, CurrentPresetIsFoundByTheFileNameItsNameSavesTo)
{
    processor->presets.ensureFactoryPresets();
    writeUserFile("Wobble.xml");
    writeUserFile("Line Break.xml");
    writeUserFile("...xml");
    writeUserFile(".xml");
    const auto list = processor->presets.listPresets();
    ASSERT_EQ(list.factoryCount, 14);
    ASSERT_EQ(list.files.size(), 18);
    // The user entries sorted: "...xml", ".xml", "Line Break.xml", "Wobble.xml".
    const int user = list.factoryCount;

    struct Row
    {
        const char* presetName;
        int expectedIndex;
    };
    const Row rows[] = {
        {"Init", 0},
        {"Stand Back", 13},
        {"Wobble", user + 3},
        {"Wob:ble", user + 3},         // characters a file name cannot hold are dropped
        {"Line\nBreak", user + 2},     // a line break becomes a space
        {"Line\t\r\nBreak", user + 2}, // a run of control characters becomes one space
        {"wobble", -1},                // names compare exactly
        {"..", -1},                    // nothing but dots has no file name, so no entry
        {"", -1},                      // nor has an empty name
        {"  ", -1},                    // nor blanks alone
        {"Gone", -1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(juce::String(row.presetName).quoted().toStdString());
        EXPECT_EQ(list.indexOf(row.presetName), row.expectedIndex);
        for (int index = 0; index < list.files.size(); ++index)
            EXPECT_EQ(list.entryIsPreset(index, row.presetName), index == row.expectedIndex) << index;
    }
}

TEST_F(PresetListTest, SteppingWrapsAndCountsAnUnlistedPresetAsEntryZero)
{
    PresetList list;
    for (const auto* name : {"A", "B", "C"})
        list.files.add(userFolder().getChildFile(juce::String(name) + ".xml"));

    struct Row
    {
        const char* from;
        int delta;
        int expected;
    };
    const Row rows[] = {{"A", +1, 1}, {"A", -1, 2}, {"C", +1, 0}, {"B", +4, 2},
                        {"B", -5, 2}, {"Z", +1, 1}, {"Z", -1, 2}, {"..", 0, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(list.stepFrom(row.from, row.delta), row.expected) << row.from << " by " << row.delta;

    EXPECT_EQ(PresetList().stepFrom("A", +1), -1) << "an empty list has no entry to step to";
}

TEST_F(PresetListTest, UserEntriesAreTheUserFolderPresetFilesSorted)
{
    processor->presets.ensureFactoryPresets();
    writeUserFile("b.xml");
    writeUserFile("A.xml");
    writeText(userFolder().getChildFile("notes.txt"), "not a preset");
    userFolder().getChildFile("folder.xml").createDirectory();

    const auto list = processor->presets.listPresets();
    juce::StringArray names;
    for (const auto& file : list.userFiles())
        names.add(file.getFileName());
    EXPECT_EQ(names, (juce::StringArray{"A.xml", "b.xml"}));
    EXPECT_TRUE(list.isFactoryEntry(13));
    EXPECT_FALSE(list.isFactoryEntry(14));
    EXPECT_FALSE(list.isFactoryEntry(-1));
}

#ifndef _WIN32
// A file name is bytes on Linux, whatever a zip of presets or another program wrote. JUCE's folder
// listing makes each name a string as it stands, and an overlong character in one writes past the
// string's end, so a name that is not safe UTF-8 never reaches it: that file is left out.
TEST_F(PresetListTest, NamesThatAreNotUtf8AreLeftOut)
{
    writeUserFile("Good.xml");
    const auto folder = userFolder().getFullPathName().toStdString();
    std::string overlong = "/";
    for (int i = 0; i < 20; ++i)
        overlong += "\xe0\x96\x9b"; // U+059B in three bytes instead of two
    const std::string badNames[] = {overlong + ".xml", "/\xff.xml"};
    for (const auto& name : badNames)
    {
        std::ofstream file(folder + name);
        file << presetText(param("jt_gate", "0.5"));
        ASSERT_TRUE(file.good()) << name;
    }

    juce::StringArray names;
    for (const auto& file : processor->presets.listPresets().userFiles())
        names.add(file.getFileName());
    EXPECT_EQ(names, juce::StringArray{"Good.xml"});

    // Gone before the fixture's folder removal, which lists the folder through JUCE.
    for (const auto& name : badNames)
        std::remove((folder + name).c_str());
}
#endif

TEST_F(PresetTest, EachInstanceKeepsItsPresetsBelowTheRootItWasGiven)
{
    const auto otherRoot = home.getChildFile("Elsewhere");
    JittleAudioProcessor other(otherRoot);
    EXPECT_EQ(other.presets.getFactoryFolder(), otherRoot.getChildFile("Factory"));
    EXPECT_EQ(other.presets.getUserFolder(), otherRoot.getChildFile("User"));

    processor->presets.ensureFactoryPresets();
    const auto saved = processor->presets.saveUserPreset("Mine");
    ASSERT_TRUE(saved.isAChildOf(home.getChildFile("Presets")));
    EXPECT_TRUE(other.presets.listPresets().files.isEmpty()) << "nothing written below the other root";

    other.presets.ensureFactoryPresets();
    const auto otherList = other.presets.listPresets();
    EXPECT_EQ(otherList.factoryCount, 14);
    EXPECT_TRUE(otherList.userFiles().isEmpty()) << "the first root's user preset is not the second's";
}
} // namespace
