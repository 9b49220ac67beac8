/*
 * Checks the factory preset files that ensureFactoryPresets writes against values tabulated apart
 * from the plug-in, and also checks how a value is stored as text, which live attributes each file
 * copies, and the exact XML text layout. Each test writes the factory set from the fixture's
 * processor and then reads the files back through factoryFile, so every result depends on that
 * write happening first.
 */
#include "ExpectedFactoryValues.h"
#include "PresetTestSupport.h"
#include "presets/PresetFile.h"
#include "state/PresetDocument.h"

TEST_F(PresetTest, EveryFactoryFileHoldsTheDefaultsPlusItsOverrides)
{
    // Whatever the live values, the files hold the defaults plus the overrides.
    scrambleParameters();
    processor->presets.ensureFactoryPresets();

    // Pinning 14 rows and 34 expected values means a table that falls out of step with the preset
    // list fails here, before any file is compared.
    ASSERT_EQ(ExpectedFactoryValues::rows().size(), 14u);
    for (const auto& row : ExpectedFactoryValues::rows())
    {
        SCOPED_TRACE(row.name);
        const auto xml = PresetDocument::read(factoryFile(row.name));
        ASSERT_NE(xml, nullptr);
        EXPECT_EQ(PresetFile::readPresetName(*xml), row.name);

        const auto expected = ExpectedFactoryValues::valuesOf(row);
        ASSERT_EQ(expected.size(), 34u);
        // The loop runs over the plug-in's preset ids. An id absent from the file fails has_value,
        // and an id absent from the table makes expected.at throw, which fails the test.
        for (const auto& id : ParameterIds::presetParameterIds())
        {
            const auto stored = PresetFile::findValue(*xml, id);
            ASSERT_TRUE(stored.has_value()) << id;
            EXPECT_FLOAT_EQ(*stored, expected.at(id)) << id;
        }
    }
}

TEST_F(PresetTest, FactoryValuesAreWrittenAsTheDoublesOfSinglePrecisionNumbers)
{
    processor->presets.ensureFactoryPresets();
    const auto xml = juce::parseXML(factoryFile("Rewind"));
    ASSERT_NE(xml, nullptr);

    juce::String stored;
    for (auto* param : xml->getChildWithTagNameIterator("PARAM"))
        if (param->getStringAttribute("id") == "jt_reverse")
            stored = param->getStringAttribute("value");

    // 0.7f widened to double is 0.699999988..., which is not equal to 0.7. Together the two checks
    // prove the text holds the float's exact double rather than the short decimal.
    EXPECT_EQ(stored.getDoubleValue(), static_cast<double>(0.7f)) << stored;
    EXPECT_NE(stored.getDoubleValue(), 0.7) << stored;
}

TEST_F(PresetTest, FactoryFilesCarryTheLiveBypassAndLiveTreeAttributes)
{
    setValue("bypass", 1.0f);
    processor->apvts.state.setProperty("uiScale", 1.2, nullptr);

    processor->presets.ensureFactoryPresets();

    for (const auto& name : factoryPresetNames())
    {
        SCOPED_TRACE(name);
        const auto xml = juce::parseXML(factoryFile(name));
        ASSERT_NE(xml, nullptr);
        int params = 0;
        for ([[maybe_unused]] auto* param : xml->getChildWithTagNameIterator("PARAM"))
            ++params;
        // 35 is the 34 preset parameters plus bypass, whose live value of 1 is what each file must
        // carry.
        EXPECT_EQ(params, 35) << "every parameter, bypass included";
        EXPECT_EQ(PresetFile::findValue(*xml, "bypass"), 1.0f);
        EXPECT_EQ(xml->getStringAttribute("uiScale"), "1.2");
        EXPECT_FALSE(xml->hasAttribute("presetIsFactory")) << "a fresh instance's tree has none";
    }
}

TEST_F(PresetTest, FactoryFilesUseTheDefaultXmlTextFormat)
{
    processor->presets.ensureFactoryPresets();
    const auto text = factoryFile("Stand Back").loadFileAsString();

    // The text must match JUCE's default XML output exactly: a declaration, a blank line, a
    // two-space indent and CR LF line endings.
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<JittleState"));
    EXPECT_TRUE(text.contains("\r\n  <PARAM id=\"st_rate\" value=\"2.0\"/>\r\n"));
    EXPECT_TRUE(text.endsWith("</JittleState>\r\n"));
    // After every CR LF pair is removed, no lone CR or LF may remain, so each line break is a full
    // pair.
    EXPECT_EQ(text.replace("\r\n", "").indexOfAnyOf("\r\n"), -1) << "every line ends in CR LF";
}
