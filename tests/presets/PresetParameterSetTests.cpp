#include "presets/PresetFile.h"
#include "presets/PresetTestSupport.h"
#include "processor/ParameterTable.h"

#include <set>
#include <string>

// A saved preset holds one record for every row presets keep (all but bypass), and nothing else.
TEST_F(PresetTest, SavedPresetStoresExactlyTheRowsPresetsKeep)
{
    const auto file = processor->saveUserPreset("Every Row");
    ASSERT_TRUE(file.existsAsFile());
    const auto xml = juce::XmlDocument::parse(file);
    ASSERT_NE(xml, nullptr);

    std::multiset<std::string> stored;
    for (const auto* record : xml->getChildWithTagNameIterator(PresetFile::paramType.toString()))
        stored.insert(record->getStringAttribute(PresetFile::idProperty.toString()).toStdString());

    std::multiset<std::string> kept;
    for (const auto& row : ParameterTable::rows)
        if (row.inPresets)
            kept.insert(row.id);
    EXPECT_EQ(stored, kept);
    EXPECT_EQ(stored.count(ParameterIds::bypass), 0u);
}
