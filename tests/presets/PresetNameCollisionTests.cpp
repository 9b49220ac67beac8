/*
 * Checks how preset names turn into file names and what happens when two names lead to the same
 * file. The naming rules are tested on PresetNaming directly. The collision test saves through the
 * processor's presets, then reads each file back with PresetDocument and PresetFile to see which
 * name and values it holds.
 */
#include "PresetTestSupport.h"
#include "presets/PresetFile.h"
#include "presets/PresetNaming.h"
#include "state/PresetDocument.h"

namespace
{
// Returns the presetName stored in the file, or "unreadable" when PresetDocument::read gives null,
// so a missing or broken file fails the comparison instead of being dereferenced.
juce::String storedName(const juce::File& file)
{
    const auto xml = PresetDocument::read(file);
    return xml != nullptr ? PresetFile::readPresetName(*xml) : juce::String("unreadable");
}
} // namespace

TEST(PresetNamingRule, LineBreaksTabsAndControlCharactersBecomeSpaces)
{
    // Each row pairs a name with its expected file name; an empty expected string means the name
    // has no file name, as "\n\t" turns into blanks only. The 200-character "ab" name is cut to
    // 128 characters, which is 64 repeats of "ab".
    const std::pair<juce::String, juce::String> rows[] = {
        {"Big\nBass", "Big Bass.xml"},
        {"Big\tBass", "Big Bass.xml"},
        {"Big\r\n\tBass", "Big Bass.xml"},
        {"Bell" + juce::String::charToString(7) + "s", "Bell s.xml"},
        {"Del" + juce::String::charToString(0x7f), "Del .xml"},
        {"\n\t", juce::String()},
        // Every name without control characters keeps the file it always had.
        {"Stand Back", "Stand Back.xml"},
        {"Wob:ble", "Wobble.xml"},
        {juce::String::fromUTF8("Caf\xc3\xa9 \xe2\x9a\xa1"),
         juce::String::fromUTF8("Caf\xc3\xa9 \xe2\x9a\xa1.xml")},
        {juce::String::repeatedString("ab", 100), juce::String::repeatedString("ab", 64) + ".xml"},
    };
    for (const auto& [name, fileName] : rows)
    {
        EXPECT_EQ(PresetNaming::fileNameFor(name), fileName) << name.quoted();
        // Apart from the exact text, no line break, carriage return or tab ever survives into a
        // file name.
        EXPECT_FALSE(PresetNaming::fileNameFor(name).containsAnyOf("\n\r\t")) << name.quoted();
    }
}

TEST(PresetNamingRule, OnlyNamesLongerThanAFileNameAreCutShort)
{
    EXPECT_FALSE(PresetNaming::isCutShort("Stand Back"));
    // Exactly 128 characters is still whole, while 129 is cut.
    EXPECT_FALSE(PresetNaming::isCutShort(juce::String::repeatedString("a", 128)));
    // 256 characters before the colons are dropped, but only 128 remain afterwards, so the name is
    // not cut.
    EXPECT_FALSE(PresetNaming::isCutShort(juce::String::repeatedString("a:", 128))) << "only the colons go";
    EXPECT_TRUE(PresetNaming::isCutShort(juce::String::repeatedString("a", 129)));
    EXPECT_TRUE(PresetNaming::isCutShort(juce::String::repeatedString("a", 300) + ".x"));
}

TEST_F(PresetTest, TwoLongNamesSharingAFileNeverReplaceEachOther)
{
    // Both long names are cut to 128 'a's, so they share a file with shortOne.
    const auto first = juce::String::repeatedString("a", 200);
    const auto second = juce::String::repeatedString("a", 199) + "b";
    const auto shortOne = juce::String::repeatedString("a", 128);
    const auto file = userFolder().getChildFile(shortOne + ".xml");

    setValue("jt_repeat", 0.25f);
    ASSERT_EQ(processor->presets.saveUserPreset(first), file);

    setValue("jt_repeat", 0.75f);
    // A refused save returns an empty File rather than the file it would have written.
    EXPECT_EQ(processor->presets.saveUserPreset(second), juce::File())
        << "refused: it would replace the first";
    EXPECT_EQ(processor->presets.saveUserPreset(shortOne), juce::File())
        << "the 128-character name maps there too";
    EXPECT_EQ(processor->presets.getPresetName(), first) << "a refused save leaves the current preset alone";
    EXPECT_EQ(storedName(file), first);
    const auto xml = PresetDocument::read(file);
    ASSERT_NE(xml, nullptr);
    // The file still holds 0.25 from the first save, not the 0.75 that was live during the refused
    // saves.
    EXPECT_EQ(PresetFile::findValue(*xml, "jt_repeat"), 0.25f);

    // The same long name saves over its own file as any name does.
    EXPECT_EQ(processor->presets.saveUserPreset(first), file);
    EXPECT_EQ(storedName(file), first);

    // And the other way round: a long name never replaces the short one that owns the file.
    ASSERT_TRUE(file.deleteFile());
    // With the file gone, the 128-character name claims it, and the long name that maps there is
    // then refused.
    ASSERT_EQ(processor->presets.saveUserPreset(shortOne), file);
    EXPECT_EQ(processor->presets.saveUserPreset(first), juce::File());
    EXPECT_EQ(storedName(file), shortOne);
}
