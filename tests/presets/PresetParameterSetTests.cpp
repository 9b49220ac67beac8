/*
 * Writes a preset file that holds every ParameterTable row at a non-default value, loads it, and
 * checks which rows were set and which rows the snapshot holds.
 */
#include "presets/PresetTestSupport.h"
#include "state/ParameterTable.h"

#include <set>
#include <string>

// A preset file may carry every parameter; a load sets exactly the rows presets keep, leaves the
// others (bypass) as they were, and compares against exactly those rows afterwards.
TEST_F(PresetTest, LoadSetsAndComparesExactlyTheRowsPresetsKeep)
{
    std::map<juce::String, float> inFile;
    juce::String records;
    for (const auto& row : ParameterTable::rows)
    {
        auto* parameter = processor->apvts.getParameter(row.id);
        inFile[row.id] = parameter->convertFrom0to1(parameter->getDefaultValue() > 0.5f ? 0.13f : 0.87f);
        ASSERT_NE(inFile[row.id], row.defaultValue) << row.id;
        records << "<PARAM id=\"" << row.id << "\" value=\"" << inFile[row.id] << "\"/>";
    }
    const auto file = writeText(userFolder().getChildFile("Every Row.xml"),
                                "<JittleState presetName=\"Every Row\">" + records + "</JittleState>");
    ASSERT_TRUE(processor->presets.loadPreset(file, false));

    std::set<std::string> kept;
    for (const auto& row : ParameterTable::rows)
    {
        SCOPED_TRACE(row.id);
        if (row.inPresets)
        {
            kept.insert(row.id);
            EXPECT_NEAR(value(row.id), inFile[row.id], 1e-4f);
        }
        else
        {
            // Rows outside presets still hold their defaults, though the file gave them other
            // values.
            EXPECT_EQ(value(row.id), row.defaultValue);
        }
    }
    std::set<std::string> compared;
    // The snapshot's ids must be exactly the kept rows: none missing and none extra.
    for (const auto& [id, snapshotValue] : processor->presets.getPresetSnapshot())
        compared.insert(id.toStdString());
    EXPECT_EQ(compared, kept);
    EXPECT_EQ(kept.count(ParameterIds::bypass), 0u);
}
