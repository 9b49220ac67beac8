// The parameter table is the one description the plug-in is built from: the host's layout, the
// engine's snapshot and the editor's readouts must each follow it row for row.
#include "processor/FiniteValueParameter.h"
#include "processor/JittleAudioProcessor.h"
#include "state/ParameterTable.h"
#include "ui/editor/ValueReadout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
using ParameterTable::Kind;
using ParameterTable::Row;

juce::RangedAudioParameter& parameterAt(JittleAudioProcessor& processor, int index)
{
    // Casts the host parameter at this index to a ranged parameter, reporting the index if the
    // cast fails.
    auto* parameter = dynamic_cast<juce::RangedAudioParameter*>(processor.getParameters()[index]);
    EXPECT_NE(parameter, nullptr) << index;
    return *parameter;
}

bool hasKind(juce::RangedAudioParameter& parameter, Kind kind)
{
    // Maps each table kind to the JUCE parameter class it must be built as; a kind outside the
    // switch yields false.
    switch (kind)
    {
    case Kind::choice:
        return parameterOfKind<juce::AudioParameterChoice>(&parameter) != nullptr;
    case Kind::floating:
        return parameterOfKind<juce::AudioParameterFloat>(&parameter) != nullptr;
    case Kind::integer:
        return parameterOfKind<juce::AudioParameterInt>(&parameter) != nullptr;
    case Kind::toggle:
        return parameterOfKind<juce::AudioParameterBool>(&parameter) != nullptr;
    }
    return false;
}

// Every field of the engine's snapshot as a number, so that a test can tell which ones a
// parameter moved.
std::vector<double> fieldsOf(const jittle::EngineParams& p)
{
    // The field order is fixed: rate index, free step in ms and seed, then each effect amount, the
    // sketch amount, the sketch mode and the sketch heights. Positions in this vector identify the
    // fields in the tests below.
    std::vector<double> fields{double(p.rateIndex), p.freeStepMs, double(p.seed)};
    for (const float amount : p.amounts.values)
        fields.push_back(amount);
    fields.push_back(p.sketchAmount);
    fields.push_back(static_cast<double>(p.sketchMode));
    for (const float height : p.sketchHeights)
        fields.push_back(height);
    return fields;
}
} // namespace

TEST(ParameterTable, EveryRowIsTheHostParameterAtItsPlace)
{
    JittleAudioProcessor processor;
    ASSERT_EQ(processor.getParameters().size(), ParameterTable::numParameters);
    for (int index = 0; index < ParameterTable::numParameters; ++index)
    {
        const Row& row = ParameterTable::rows[static_cast<size_t>(index)];
        SCOPED_TRACE(row.id);
        auto& parameter = parameterAt(processor, index);
        EXPECT_EQ(parameter.getParameterID(), juce::String(row.id));
        EXPECT_EQ(parameter.getName(100), juce::String(row.name));
        EXPECT_TRUE(hasKind(parameter, row.kind));
        const auto& range = parameter.getNormalisableRange();
        // Compared exactly, so the table's numbers must be the range's own values, not just close
        // to them.
        EXPECT_EQ(range.start, row.start);
        EXPECT_EQ(range.end, row.end);
        EXPECT_EQ(range.interval, row.interval);
        EXPECT_FLOAT_EQ(parameter.convertFrom0to1(parameter.getDefaultValue()), row.defaultValue);
        EXPECT_FLOAT_EQ(processor.apvts.getRawParameterValue(row.id)->load(), row.defaultValue);
        // A positive skewCentre marks a skewed row, whose midpoint must land within one step of
        // that centre; every other row must be linear.
        if (row.skewCentre > 0.0f)
        {
            EXPECT_NEAR(parameter.convertFrom0to1(0.5f), row.skewCentre, row.interval);
        }
        else
        {
            EXPECT_EQ(range.skew, 1.0f);
        }
        if (auto* choice = parameterOfKind<juce::AudioParameterChoice>(&parameter))
        {
            EXPECT_EQ(choice->choices, ParameterTable::choiceNames(row));
            // A choice row's end is its last index, so st_rate ending at 6 needs 7 names.
            EXPECT_EQ(choice->choices.size(), static_cast<int>(row.end) + 1);
        }
        else
        {
            EXPECT_TRUE(ParameterTable::choiceNames(row).isEmpty());
        }
    }
}

TEST(ParameterTable, IdsAndNamesAreUnique)
{
    std::set<std::string> ids, names, panelNames;
    for (const auto& row : ParameterTable::rows)
    {
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        // Rows with an empty panel name are skipped, so any number of rows may have none.
        if (*row.panelName != '\0')
        {
            EXPECT_TRUE(panelNames.insert(row.panelName).second) << row.panelName;
        }
    }
}

TEST(ParameterTable, IdListsFollowTheRows)
{
    const auto& all = ParameterIds::allParameterIds();
    const auto& preset = ParameterIds::presetParameterIds();
    ASSERT_EQ(all.size(), ParameterTable::numParameters);
    // Walks the preset list in step with the rows marked inPresets; the check after the loop makes
    // sure the list holds no extra ids.
    int presetIndex = 0;
    for (int index = 0; index < ParameterTable::numParameters; ++index)
    {
        const Row& row = ParameterTable::rows[static_cast<size_t>(index)];
        EXPECT_EQ(all[index], juce::String(row.id));
        if (row.inPresets)
        {
            EXPECT_EQ(preset[presetIndex++], juce::String(row.id));
        }
        EXPECT_EQ(ParameterTable::indexOf(row.id), index);
    }
    EXPECT_EQ(presetIndex, preset.size());
    // st_sk16 is one past the sixteen sketch steps 0 to 15, so it has no row.
    EXPECT_EQ(ParameterTable::indexOf("st_sk16"), -1);
    for (int step = 0; step < jittle::numSketchSteps; ++step)
        EXPECT_EQ(ParameterIds::sketchStep(step), "st_sk" + juce::String(step));
}

// A fresh instance hands the engine exactly the engine's own defaults.
TEST(ParameterTable, DefaultsGiveTheEnginesDefaultSnapshot)
{
    JittleAudioProcessor processor;
    EXPECT_EQ(fieldsOf(processor.readParameterSnapshot()), fieldsOf(jittle::EngineParams{}));
}

// Each parameter the engine reads lands in a snapshot field of its own, with its value; MIX, OUT and
// bypass reach none. Together the rows fill every field once.
TEST(ParameterTable, EachEngineRowMovesOneSnapshotFieldOfItsOwn)
{
    const auto defaults = fieldsOf(jittle::EngineParams{});
    std::set<size_t> fed;
    for (const auto& row : ParameterTable::rows)
    {
        SCOPED_TRACE(row.id);
        JittleAudioProcessor processor;
        auto* parameter = processor.apvts.getParameter(row.id);
        // Moves each parameter to 0.13 or 0.87 normalised, whichever is further from its default,
        // so that the value it feeds differs from the engine default.
        const float normalised = parameter->getDefaultValue() > 0.5f ? 0.13f : 0.87f;
        parameter->setValueNotifyingHost(normalised);
        const float value = processor.apvts.getRawParameterValue(row.id)->load();
        ASSERT_NE(value, row.defaultValue);

        const auto fields = fieldsOf(processor.readParameterSnapshot());
        std::vector<size_t> moved;
        for (size_t field = 0; field < fields.size(); ++field)
            if (fields[field] != defaults[field])
                moved.push_back(field);

        // Rows without an engine slot must leave every field at its default.
        if (row.slot == ParameterTable::EngineSlot::none)
        {
            EXPECT_TRUE(moved.empty());
            continue;
        }
        // Exactly one field may move, and it must carry the parameter's raw value. The set catches
        // two rows feeding the same field, and the check after the loop catches a field that no
        // row feeds.
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_FLOAT_EQ(static_cast<float>(fields[moved.front()]), value);
        EXPECT_TRUE(fed.insert(moved.front()).second) << "field " << moved.front() << " fed twice";
    }
    EXPECT_EQ(fed.size(), defaults.size());
}

TEST(ParameterTable, EffectAmountsReachTheEngineByEffect)
{
    JittleAudioProcessor processor;
    for (int effect = 0; effect < jittle::numEffects; ++effect)
    {
        auto* parameter =
            processor.apvts.getParameter(ParameterTable::effectIds[static_cast<size_t>(effect)]);
        // Each effect gets its own amount, 0.01 × (effect + 1), so two effects swapped on the way
        // to the engine would show.
        parameter->setValueNotifyingHost(0.01f * static_cast<float>(effect + 1));
    }
    const auto snapshot = processor.readParameterSnapshot();
    const struct
    {
        const char* id;
        jittle::Effect effect;
    } rows[] = {{"jt_half", jittle::Effect::half},       {"jt_repeat", jittle::Effect::repeat},
                {"jt_reverse", jittle::Effect::reverse}, {"jt_stop", jittle::Effect::stop},
                {"jt_scratch", jittle::Effect::scratch}, {"jt_gate", jittle::Effect::gate},
                {"jt_pump", jittle::Effect::pump},       {"jt_filter", jittle::Effect::filter},
                {"jt_drive", jittle::Effect::drive},     {"jt_liquid", jittle::Effect::liquid},
                {"jt_pan", jittle::Effect::pan}};
    for (const auto& row : rows)
        EXPECT_EQ(snapshot.amounts[row.effect], processor.apvts.getRawParameterValue(row.id)->load())
            << row.id;
}

TEST(ParameterTable, ChoiceReadoutsNameTheChoice)
{
    const struct
    {
        const char* id;
        double value;
        const char* text;
    } rows[] = {{"st_rate", 0.0, "1/4"},        {"st_rate", 6.0, "FREE"},
                {"st_rate", 2.4, "1/16"},       {"st_sketch_mode", 0.0, "TIME"},
                {"st_sketch_mode", 1.0, "VOL"}, {"st_sketch_mode", 2.0, "FILTER"}};
    // 2.4 falls between choices 2 and 3 and must read as "1/16", choice 2.
    for (const auto& row : rows)
        EXPECT_EQ(formatKnobReadout(row.id, row.value), row.text) << row.id << " at " << row.value;
    // The rate table's entry at freeRateIndex must be the one the readout shows as "FREE".
    EXPECT_STREQ(jittle::rateChoices[jittle::freeRateIndex].name, "FREE");
}
