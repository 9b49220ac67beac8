/*
 * Tests how a preset's parameter values are read. PresetFile::findValue is fed XML fragments and
 * must return a float or nothing. A full load then shows that values it can read are clamped by
 * each parameter, while values it cannot read, and parameters the file lacks, keep their live
 * values.
 */
#include "PresetTestSupport.h"
#include "presets/PresetFile.h"

#include <limits>

namespace
{
// An expected value of std::nullopt means findValue must report that no value was found.
struct ReadingCase
{
    const char* what;
    const char* params;
    std::optional<float> expected;
};

// Wraps the PARAM fragments in a JittleState root, the tag that preset files use.
std::unique_ptr<juce::XmlElement> parsePreset(const juce::String& params)
{
    return juce::parseXML("<JittleState>" + params + "</JittleState>");
}
} // namespace

TEST(PresetReadingRule, FindsTheFirstParamWithTheExactIdAndAValue)
{
    // Values that parse but lie outside the range are returned unchanged. A value such as 1e300
    // fits a double and narrows to the largest float. Text that is not wholly a finite number,
    // including 1e999, gives nothing.
    const std::vector<ReadingCase> cases{
        {"single", R"(<PARAM id="jt_repeat" value="0.25"/>)", 0.25f},
        {"first wins", R"(<PARAM id="jt_repeat" value="0.25"/><PARAM id="jt_repeat" value="0.75"/>)", 0.25f},
        {"no value does not hide a later one",
         R"(<PARAM id="jt_repeat"/><PARAM id="jt_repeat" value="0.75"/>)", 0.75f},
        {"other ids are passed over",
         R"(<PARAM id="jt_reverse" value="0.1"/><PARAM id="jt_repeat" value="0.6"/>)", 0.6f},
        {"id compares case-sensitively", R"(<PARAM id="JT_REPEAT" value="0.25"/>)", std::nullopt},
        {"only PARAM elements count",
         R"(<param id="jt_repeat" value="0.25"/><X id="jt_repeat" value="0.5"/>)", std::nullopt},
        {"absent", R"(<PARAM id="jt_reverse" value="0.25"/>)", std::nullopt},
        {"only without value", R"(<PARAM id="jt_repeat"/>)", std::nullopt},
        {"blanks around a number", R"(<PARAM id="jt_repeat" value=" 0.5 "/>)", 0.5f},
        {"exponent", R"(<PARAM id="jt_repeat" value="2.5e-1"/>)", 0.25f},
        {"out of range is kept for the parameter to clamp", R"(<PARAM id="jt_repeat" value="-3"/>)", -3.0f},
        {"beyond float range narrows to the largest float", R"(<PARAM id="jt_repeat" value="1e300"/>)",
         std::numeric_limits<float>::max()},
        {"not a number", R"(<PARAM id="jt_repeat" value="loud"/>)", std::nullopt},
        {"number with trailing text", R"(<PARAM id="jt_repeat" value="0.5dB"/>)", std::nullopt},
        {"empty text", R"(<PARAM id="jt_repeat" value=""/>)", std::nullopt},
        {"infinity", R"(<PARAM id="jt_repeat" value="inf"/>)", std::nullopt},
        {"negative infinity", R"(<PARAM id="jt_repeat" value="-inf"/>)", std::nullopt},
        {"overflowing exponent", R"(<PARAM id="jt_repeat" value="1e999"/>)", std::nullopt},
        {"nan", R"(<PARAM id="jt_repeat" value="nan"/>)", std::nullopt},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto xml = parsePreset(c.params);
        ASSERT_NE(xml, nullptr);
        EXPECT_EQ(PresetFile::findValue(*xml, "jt_repeat"), c.expected);
    }
}

TEST_F(PresetTest, LoadingSetsWhatTheFileHoldsAndKeepsTheRest)
{
    setValue("mix", 0.4f);
    setValue("jt_gate", 0.3f);
    setValue("jt_drive", 0.2f);
    // The file mixes out-of-range values, a value too large for a float, and the unreadable "loud"
    // and "inf".
    const auto file =
        writeText(home.getChildFile("Partial.xml"),
                  presetText(param("jt_repeat", "5") + param("jt_reverse", "-2") + param("st_seed", "1e300") +
                             param("st_rate", "17") + param("st_free_ms", "1") + param("jt_gate", "loud") +
                             param("jt_drive", "inf") + param("jt_stop", "0.45")));

    ASSERT_TRUE(processor->presets.loadPreset(file, false));

    // The readable values are clamped: 5 becomes 1, -2 becomes 0, 1e300 becomes 9999, 17 becomes
    // 6, and 1 ms rises to 10. jt_gate and jt_drive keep the 0.3 and 0.2 set before the load. mix
    // is absent from the file and keeps 0.4, and jt_half is absent and expected at 0.
    const std::vector<std::pair<const char*, float>> expected{
        {"jt_repeat", 1.0f},   {"jt_reverse", 0.0f}, {"st_seed", 9999.0f}, {"st_rate", 6.0f},
        {"st_free_ms", 10.0f}, {"jt_gate", 0.3f},    {"jt_drive", 0.2f},   {"jt_stop", 0.45f},
        {"mix", 0.4f},         {"jt_half", 0.0f},
    };
    for (const auto& [id, v] : expected)
        EXPECT_NEAR(value(id), v, 1e-6f) << id;
    // The snapshot matches the live values even though some file entries were clamped or skipped.
    EXPECT_TRUE(processor->presets.matchesPresetSnapshot());
}
