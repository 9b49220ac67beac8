/*
 * Exercises loading, saving and deleting presets through a fixture processor's presets. After each
 * action the tests check the live parameter values, the preset name and factory flag, both on the
 * manager and as properties of the apvts state tree, and the snapshot that matchesPresetSnapshot
 * compares with the live values. Saves are checked against the written XML, and files are read
 * back through a second processor. Crunch.xml from the test data folder stands in for a hand-made
 * file with no preset name and some parameters missing.
 */
#include "ExpectedFactoryValues.h"
#include "PresetTestSupport.h"

namespace
{
const juce::File crunchFile{juce::String(JITTLE_TEST_DATA_DIR) + "/presets/Crunch.xml"};
} // namespace

TEST_F(PresetTest, EveryFactoryPresetLoadsItsResolvedValues)
{
    processor->presets.ensureFactoryPresets();

    for (const auto& row : ExpectedFactoryValues::rows())
    {
        SCOPED_TRACE(row.name);
        // Scrambling before each load means a value the preset failed to set shows up as a
        // mismatch, instead of passing because the previous preset left it right.
        scrambleParameters();
        ASSERT_TRUE(processor->presets.loadPreset(factoryFile(row.name), true));

        for (const auto& [id, expected] : ExpectedFactoryValues::valuesOf(row))
            EXPECT_NEAR(value(id), expected, 1e-4f) << id;
        EXPECT_EQ(processor->presets.getPresetName(), row.name);
        EXPECT_TRUE(processor->presets.isPresetFactory());
        // Right after a load the snapshot equals the live values.
        EXPECT_TRUE(processor->presets.matchesPresetSnapshot());
    }
}

TEST_F(PresetTest, LoadingInitAfterAnyPresetRestoresEveryDefault)
{
    processor->presets.ensureFactoryPresets();
    // Defaults are captured after the factory presets are written but before any of them is
    // loaded.
    const auto defaults = liveValues();

    for (const auto& name : factoryPresetNames())
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(processor->presets.loadPreset(factoryFile(name), true));
        // Loading Init after each factory preset must bring every live value back to the captured
        // defaults, whatever that preset changed.
        ASSERT_TRUE(processor->presets.loadPreset(factoryFile("Init"), true));
        EXPECT_EQ(liveValues(), defaults);
        EXPECT_EQ(processor->presets.getPresetName(), "Init");
    }
}

TEST_F(PresetTest, FileWithoutPresetNameIsNamedAfterTheFileAndKeepsMissingParameters)
{
    setValue("mix", 0.4f);
    const auto bypassBefore = value("bypass");

    // The false argument is the factory flag; the manager takes it from the caller.
    ASSERT_TRUE(processor->presets.loadPreset(crunchFile, false));

    EXPECT_EQ(processor->presets.getPresetName(), "Crunch");
    EXPECT_FALSE(processor->presets.isPresetFactory());
    EXPECT_EQ(processor->apvts.state.getProperty("presetName").toString(), "Crunch");
    EXPECT_FALSE(static_cast<bool>(processor->apvts.state.getProperty("presetIsFactory")));
    EXPECT_EQ(value("st_rate"), 3.0f);
    EXPECT_EQ(value("st_seed"), 777.0f);
    EXPECT_NEAR(value("jt_drive"), 0.9f, 1e-6f);
    EXPECT_EQ(value("gain"), -6.0f);
    EXPECT_NEAR(value("mix"), 0.4f, 1e-6f) << "the file has no mix";
    EXPECT_EQ(value("bypass"), bypassBefore) << "a load never touches bypass";
    EXPECT_TRUE(processor->presets.matchesPresetSnapshot());
}

TEST_F(PresetTest, LoadSetsTheCallersFactoryFlagOnMemberAndLiveTree)
{
    // Crunch is not in the factory folder, but passing true still marks it as factory, both on the
    // manager and on the state tree.
    ASSERT_TRUE(processor->presets.loadPreset(crunchFile, true));
    EXPECT_TRUE(processor->presets.isPresetFactory());
    EXPECT_TRUE(static_cast<bool>(processor->apvts.state.getProperty("presetIsFactory")));
}

TEST_F(PresetTest, SaveTrimsTheNameAndWritesAUserPreset)
{
    setValue("jt_repeat", 0.6f);
    setValue("bypass", 1.0f);

    // Surrounding blanks are trimmed from both the file name and the stored presetName.
    const auto file = processor->presets.saveUserPreset("  Wobble  ");

    EXPECT_EQ(file, userFolder().getChildFile("Wobble.xml"));
    ASSERT_TRUE(file.existsAsFile());
    const auto xml = juce::parseXML(file);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getStringAttribute("presetName"), "Wobble");
    // A user save stores the factory flag as "0".
    EXPECT_EQ(xml->getStringAttribute("presetIsFactory"), "0");
    int params = 0;
    for (auto* p : xml->getChildWithTagNameIterator("PARAM"))
    {
        ++params;
        if (p->getStringAttribute("id") == "bypass")
        {
            EXPECT_EQ(p->getDoubleAttribute("value"), 1.0);
        }
    }
    // Every written parameter becomes one PARAM element, 35 in all, bypass included.
    EXPECT_EQ(params, 35);
    // The file starts with an XML declaration ending in CRLF.
    EXPECT_TRUE(file.loadFileAsString().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));

    EXPECT_EQ(processor->presets.getPresetName(), "Wobble");
    EXPECT_FALSE(processor->presets.isPresetFactory());
    EXPECT_EQ(processor->apvts.state.getProperty("presetName").toString(), "Wobble");
    EXPECT_FALSE(static_cast<bool>(processor->apvts.state.getProperty("presetIsFactory")));
    EXPECT_TRUE(processor->presets.matchesPresetSnapshot());
}

TEST_F(PresetTest, SavedPresetLoadsBackEveryValue)
{
    // Scrambled values make the round trip cover values away from the defaults.
    scrambleParameters();
    const auto saved = liveValues();
    const auto file = processor->presets.saveUserPreset("Round Trip");
    ASSERT_NE(file, juce::File());

    auto other = anotherProcessor();
    // A second processor loads the file, so the values can only have come from the file.
    ASSERT_TRUE(other->presets.loadPreset(file, false));
    for (const auto& id : ParameterIds::presetParameterIds())
        EXPECT_NEAR(other->apvts.getRawParameterValue(id)->load(), saved.at(id), 1e-4f) << id;
    EXPECT_EQ(other->presets.getPresetName(), "Round Trip");
}

TEST_F(PresetTest, SavingUnderAnExistingNameReplacesTheFile)
{
    setValue("jt_repeat", 0.2f);
    const auto first = processor->presets.saveUserPreset("Wobble");
    setValue("jt_repeat", 0.6f);
    const auto second = processor->presets.saveUserPreset("Wobble");

    EXPECT_EQ(first, second);
    // The second save replaced the first file, so only one file exists.
    EXPECT_EQ(userFolder().getNumberOfChildFiles(juce::File::findFiles), 1);
    setValue("jt_repeat", 0.0f);
    // jt_repeat is zeroed before the load, so reading 0.6 proves the file holds the second save's
    // value.
    ASSERT_TRUE(processor->presets.loadPreset(second, false));
    EXPECT_NEAR(value("jt_repeat"), 0.6f, 1e-6f);
}

TEST_F(PresetTest, NamesDifferingOnlyInRemovedCharactersShareOneFileButKeepTheirDisplayName)
{
    const auto plain = processor->presets.saveUserPreset("Wobble");
    const auto withColon = processor->presets.saveUserPreset("Wob:ble");

    // Dropping the colon gives "Wobble.xml", so the second save overwrites the first.
    EXPECT_EQ(plain, withColon);
    EXPECT_EQ(processor->presets.getPresetName(), "Wob:ble");
    ASSERT_TRUE(processor->presets.loadPreset(withColon, false));
    // After the load the name is still "Wob:ble", not "Wobble", because the display name is read
    // from inside the file.
    EXPECT_EQ(processor->presets.getPresetName(), "Wob:ble") << "the display name comes from the file";
}

TEST_F(PresetTest, BlankNamesSaveNothing)
{
    // Loading Crunch first gives a current name other than Init, so a blank save that wrongly
    // changed the name would show.
    ASSERT_TRUE(processor->presets.loadPreset(crunchFile, false));
    // Each of these names trims to nothing.
    for (const auto* name : {"", "   ", "\t \r\n"})
    {
        SCOPED_TRACE(juce::String(name).quoted());
        EXPECT_EQ(processor->presets.saveUserPreset(name), juce::File());
        EXPECT_EQ(processor->presets.getPresetName(), "Crunch");
        EXPECT_EQ(processor->apvts.state.getProperty("presetName").toString(), "Crunch");
    }
    EXPECT_EQ(userFolder().getNumberOfChildFiles(juce::File::findFiles), 0);
}

TEST_F(PresetTest, DeleteRemovesUserPresetsOnlyAndLeavesTheCurrentPreset)
{
    processor->presets.ensureFactoryPresets();
    const auto file = processor->presets.saveUserPreset("Wobble");
    // A preset in a subfolder, used to check deletion below the top level.
    const auto nested = writeText(userFolder().getChildFile("Old/Nested.xml"), presetText({}));
    // Changing a value after the save makes the live values differ from the snapshot.
    setValue("jt_gate", 0.5f);

    EXPECT_FALSE(processor->presets.deleteUserPreset(factoryFile("Init")));
    EXPECT_TRUE(factoryFile("Init").existsAsFile());
    EXPECT_FALSE(processor->presets.deleteUserPreset(userFolder().getChildFile("Missing.xml")));
    // A folder inside the user folder is refused and stays in place.
    EXPECT_FALSE(processor->presets.deleteUserPreset(userFolder().getChildFile("Old")));
    EXPECT_TRUE(userFolder().getChildFile("Old").isDirectory());

    EXPECT_TRUE(processor->presets.deleteUserPreset(file));
    EXPECT_FALSE(file.exists());
    EXPECT_TRUE(processor->presets.deleteUserPreset(nested)) << "inside the user folder at any depth";
    EXPECT_FALSE(nested.exists());

    // Deleting the current preset's file leaves its name and flag on the manager.
    EXPECT_EQ(processor->presets.getPresetName(), "Wobble");
    EXPECT_FALSE(processor->presets.isPresetFactory());
    EXPECT_FALSE(processor->presets.matchesPresetSnapshot()) << "the snapshot still holds the saved values";
}
