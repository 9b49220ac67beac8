/*
 * Covers where the preset folders live and when ensureFactoryPresets writes the factory set,
 * judged by the marker files ".factory-v2" and ".factory-v1" in the root. A clean root gets every
 * preset, an empty User folder and a ".factory-v2" holding "1". With only the current marker
 * present, a second call leaves hand edits and deletions as they are. When the old marker is
 * present too, or the current one is missing, the factory files are rewritten, stray top-level
 * files and the old marker go, and sub-folders and user files stay.
 */
#include "PresetTestSupport.h"

namespace
{
// Lists only plain files directly inside the folder, without recursing into it, and sorts them so
// that comparing two listings ignores the order the file system returns.
juce::StringArray fileNamesIn(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*"))
        names.add(file.getFileName());
    names.sort(false);
    return names;
}

// The expected listing is one ".xml" per factory name, sorted the same way as fileNamesIn so the
// two arrays compare element by element.
juce::StringArray factoryFileNames()
{
    juce::StringArray names;
    for (const auto& name : factoryPresetNames())
        names.add(name + ".xml");
    names.sort(false);
    return names;
}
} // namespace

TEST_F(TemporaryHomeTest, FoldersSitBelowTheUserApplicationDataFolder)
{
    // The root is fixed relative to the temporary home the fixture provides.
    const auto root = home.getChildFile(".config/Application Support/Orvane/Jittle/Presets");
    EXPECT_EQ(processor->presets.getRootFolder(), root);
    EXPECT_EQ(factoryFolder(), root.getChildFile("Factory"));
    EXPECT_EQ(userFolder(), root.getChildFile("User"));
    // The getters only compute paths, so no folder exists until ensureFactoryPresets runs.
    EXPECT_FALSE(root.exists()) << "the getters create nothing";
}

TEST_F(PresetTest, FactoryPresetNamesAreTheFourteenInOrder)
{
    const juce::StringArray expected{"Init",     "Half Time",    "Fill Machine", "Rewind",      "Tape Stop",
                                     "DJ Hands", "Trance Gate",  "Sidechain",    "Filter Dive", "Fried",
                                     "Jet Wash", "Drum Breaker", "Sketchy",      "Stand Back"};
    EXPECT_EQ(factoryPresetNames(), expected);
}

TEST_F(PresetTest, FirstRunOnACleanFolderWritesTheFactorySet)
{
    processor->presets.ensureFactoryPresets();

    const auto root = processor->presets.getRootFolder();
    EXPECT_TRUE(root.isDirectory());
    // Exact equality also proves that nothing but the presets is written into Factory.
    EXPECT_EQ(fileNamesIn(factoryFolder()), factoryFileNames());
    EXPECT_TRUE(userFolder().isDirectory());
    EXPECT_EQ(userFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);

    juce::MemoryBlock marker;
    ASSERT_TRUE(root.getChildFile(".factory-v2").loadFileAsData(marker));
    // The marker must hold the single byte "1" and nothing more.
    EXPECT_EQ(marker, juce::MemoryBlock("1", 1));
    EXPECT_FALSE(root.getChildFile(".factory-v1").exists());
}

TEST_F(PresetTest, CurrentFactorySetIsLeftAloneEvenWhenEditedOrDeleted)
{
    processor->presets.ensureFactoryPresets();
    // writeText returns the file it wrote, and that file is kept so its text can be checked after
    // the second call.
    const auto edited = writeText(factoryFile("Fried"), "edited by hand");
    ASSERT_TRUE(factoryFile("Rewind").deleteFile());
    writeText(userFolder().getChildFile("Mine.xml"), "user file");

    processor->presets.ensureFactoryPresets();

    EXPECT_EQ(edited.loadFileAsString(), "edited by hand");
    EXPECT_FALSE(factoryFile("Rewind").exists());
    EXPECT_EQ(userFolder().getChildFile("Mine.xml").loadFileAsString(), "user file");
}

TEST_F(PresetTest, BothMarkersPresentRewriteTheFactoryFolder)
{
    processor->presets.ensureFactoryPresets();
    const auto root = processor->presets.getRootFolder();
    writeText(root.getChildFile(".factory-v1"), "old");
    writeText(factoryFile("Fried"), "edited by hand");
    ASSERT_TRUE(factoryFile("Rewind").deleteFile());
    // A stray top-level file and a sub-folder with a file inside it separate what a rewrite
    // removes from what it keeps.
    writeText(factoryFolder().getChildFile("stray.txt"), "put there by the user");
    const auto keptFolder = factoryFolder().getChildFile("Kept");
    writeText(keptFolder.getChildFile("inside.xml"), "kept");
    writeText(userFolder().getChildFile("Mine.xml"), "user file");

    processor->presets.ensureFactoryPresets();

    EXPECT_FALSE(root.getChildFile(".factory-v1").exists());
    EXPECT_EQ(root.getChildFile(".factory-v2").loadFileAsString(), "1");
    EXPECT_EQ(fileNamesIn(factoryFolder()), factoryFileNames()) << "stray file gone, every preset back";
    EXPECT_TRUE(factoryFile("Fried").loadFileAsString().contains("<JittleState"));
    EXPECT_EQ(keptFolder.getChildFile("inside.xml").loadFileAsString(), "kept")
        << "sub-folders are left alone";
    EXPECT_EQ(userFolder().getChildFile("Mine.xml").loadFileAsString(), "user file");
}

TEST_F(PresetTest, MissingCurrentMarkerRewritesTheFactorySet)
{
    processor->presets.ensureFactoryPresets();
    const auto root = processor->presets.getRootFolder();
    // Only the current marker is deleted, which alone is enough to trigger a full rewrite.
    ASSERT_TRUE(root.getChildFile(".factory-v2").deleteFile());
    writeText(factoryFile("Fried"), "edited by hand");

    processor->presets.ensureFactoryPresets();

    EXPECT_EQ(root.getChildFile(".factory-v2").loadFileAsString(), "1");
    // Finding the preset root element shows that the hand edit was replaced by real preset XML.
    EXPECT_TRUE(factoryFile("Fried").loadFileAsString().contains("<JittleState"));
}
