// Project states as a corrupted or hostile project would hand them over: the processor must never
// crash or hang on one, a refused state must change nothing, and whatever is accepted must leave
// every parameter finite and in range and the next save finite.
#include "processor/JittleAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/ProcessorHarness.h"
#include "support/StateBlocks.h"

#include <gtest/gtest.h>

#include <cmath>

using testing_support::setParameter;
using testing_support::stateBlockAround;

namespace
{
// Wraps depth empty nested <a> elements in the root tag, so nested(2) gives
// "<JittleState><a><a></a></a></JittleState>"; with the root this is depth + 1 levels.
juce::String nested(int depth)
{
    return "<JittleState>" + juce::String::repeatedString("<a>", depth) +
           juce::String::repeatedString("</a>", depth) + "</JittleState>";
}

// Builds one PARAM record for each id in allParameterIds, all carrying the same value text, so
// every parameter meets the same bad number at once.
juce::String withEveryParameter(const juce::String& valueText)
{
    juce::String params;
    for (const auto& id : ParameterIds::allParameterIds())
        params << "<PARAM id=\"" << id << "\" value=\"" << valueText << "\"/>";
    return "<JittleState presetName=\"Hostile\">" + params + "</JittleState>";
}

// Holds everything a refused state must leave alone: the raw parameter values in allParameterIds
// order, the preset name and factory flag, the UI scale and the lightning flag.
struct Snapshot
{
    std::vector<float> values;
    juce::String presetName;
    bool presetIsFactory;
    float uiScale;
    bool lightning;

    // Floats are compared exactly, so any change to a value fails the test, even a rounding one.
    bool operator==(const Snapshot& other) const
    {
        return values == other.values && presetName == other.presetName &&
               presetIsFactory == other.presetIsFactory && uiScale == other.uiScale &&
               lightning == other.lightning;
    }
};

Snapshot snapshotOf(JittleAudioProcessor& processor)
{
    // Fills the scalar fields from the processor first; the loop below appends the raw values, in
    // id order, so that two snapshots line up element by element.
    Snapshot s{{},
               processor.presets.getPresetName(),
               processor.presets.isPresetFactory(),
               processor.uiScale.load(),
               processor.lightning.load()};
    for (const auto& id : ParameterIds::allParameterIds())
        s.values.push_back(processor.apvts.getRawParameterValue(id)->load());
    return s;
}

// Every parameter finite and inside its range, as the host and the audio thread read it.
void expectFiniteAndInRange(JittleAudioProcessor& processor)
{
    for (const auto& id : ParameterIds::allParameterIds())
    {
        auto* parameter = processor.apvts.getParameter(id);
        // The raw value is what the audio thread reads, in the parameter's own units, so it is the
        // one checked against the range's start and end; getValue is the host's normalised view.
        const float raw = processor.apvts.getRawParameterValue(id)->load();
        const auto& range = parameter->getNormalisableRange();
        EXPECT_TRUE(std::isfinite(parameter->getValue())) << id;
        EXPECT_TRUE(std::isfinite(raw)) << id;
        EXPECT_GE(raw, range.start) << id;
        EXPECT_LE(raw, range.end) << id;
    }
}

// The next save parses, and every value in it is a finite number.
void expectSavedStateFinite(JittleAudioProcessor& processor)
{
    juce::MemoryBlock saved;
    processor.getStateInformation(saved);
    // A block that does not parse gives nullptr, and the ASSERT then ends this helper at once.
    auto xml = juce::AudioProcessor::getXmlFromBinary(saved.getData(), static_cast<int>(saved.getSize()));
    ASSERT_NE(xml, nullptr);
    int records = 0;
    // Only records tagged PARAM are looked at; each must carry text that parses to a finite
    // number.
    for (auto* param : xml->getChildWithTagNameIterator("PARAM"))
    {
        ++records;
        const auto text = param->getStringAttribute("value");
        EXPECT_TRUE(std::isfinite(text.getDoubleValue())) << param->getStringAttribute("id") << "=" << text;
    }
    // 35 records means each parameter is written once, with none dropped and none doubled by the
    // state just loaded.
    EXPECT_EQ(records, 35);
}

class HostileStateTest : public ::testing::Test
{
protected:
    // Runs the harness message pump after each test, as the tests themselves do after each load,
    // so that whatever a test leaves pending does not spill into the next one.
    void TearDown() override { testing_support::pumpMessages(); }
};
} // namespace

TEST_F(HostileStateTest, RefusedStatesChangeNothing)
{
    // The entity refers to itself, so any expansion of it would never end.
    const juce::String entity =
        "<!DOCTYPE JittleState [<!ENTITY a \"&&a;\">]><JittleState presetName=\"&a;\"/>";
    // Each b expands to six a's of ten characters, so the name would grow to 60 characters; the
    // mix record would also move mix from 0.6 to 0.1 if the state were taken.
    const juce::String laughs =
        "<!DOCTYPE JittleState [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
        "<JittleState presetName=\"&b;\"><PARAM id=\"mix\" value=\"0.1\"/></JittleState>";
    // Writes 0x7fffffff into the second 32-bit word of the block, the word the row calls the
    // length field, so that it claims far more text than the block holds.
    juce::MemoryBlock lyingLength = stateBlockAround("<JittleState presetName=\"Long\"/>");
    static_cast<juce::uint32*>(lyingLength.getData())[1] = 0x7fffffff;
    juce::MemoryBlock zeroLength = stateBlockAround("<JittleState presetName=\"Zero\"/>");
    static_cast<juce::uint32*>(zeroLength.getData())[1] = 0;
    // Kept as a char array so that sizeof gives its byte count; the row passes sizeof minus one to
    // leave out the terminating null.
    const char overlongName[] =
        "<JittleState presetName=\"\xe0\x96\x9b\"><PARAM id=\"mix\" value=\"0.1\"/></JittleState>";
    // 4096 random bytes from a fixed seed, so every run feeds the same garbage.
    juce::MemoryBlock garbage(4096);
    juce::Random random(3);
    random.fillBitsRandomly(garbage.getData(), garbage.getSize());

    struct Row
    {
        const char* what;
        juce::MemoryBlock block;
    };
    // 1 << 20 repeats make 1048576 characters of name, and nested(32) plus the root gives the 33
    // levels the label names.
    const Row rows[] = {
        {"self-referring entity", stateBlockAround(entity)},
        {"expanding entities", stateBlockAround(laughs)},
        {"100000 levels deep", stateBlockAround(nested(100000))},
        {"10000 levels deep", stateBlockAround(nested(10000))},
        {"33 levels deep", stateBlockAround(nested(32))},
        {"more than 1 MiB of text", stateBlockAround("<JittleState presetName=\"" +
                                                     juce::String::repeatedString("x", 1 << 20) + "\"/>")},
        {"length field beyond the block", lyingLength},
        {"length field zero", zeroLength},
        {"random bytes", garbage},
        {"random bytes behind the magic",
         [&]
         {
             juce::MemoryBlock b = garbage;
             // Keeps the random body but puts a fixed value in the first word and 4000 in the word
             // the other rows use as the length.
             static_cast<juce::uint32*>(b.getData())[0] = 0x21324356;
             static_cast<juce::uint32*>(b.getData())[1] = 4000;
             return b;
         }()},
        {"root tag in other case", stateBlockAround("<jittlestate presetName=\"Case\"/>")},
        {"cut short", stateBlockAround("<JittleState presetName=\"Cut\"><PARAM id=\"mix\" value=\"0.1\"/>")},
        // Found by fuzzing: U+059B in three bytes instead of two made JUCE write past a string.
        {"overlong character", stateBlockAround(overlongName, sizeof(overlongName) - 1)},
    };

    // Each row gets a fresh processor, so that a row that was wrongly accepted cannot hide a fault
    // in the next one.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        JittleAudioProcessor processor;
        // Moves repeat, mix, preset and scale off their defaults, so that a refused state which
        // resets the processor to defaults is caught as a change.
        setParameter(processor, "jt_repeat", 0.3f);
        setParameter(processor, "mix", 0.6f);
        processor.presets.setCurrentPreset("Mine", false);
        processor.uiScale = 0.8f;
        const auto before = snapshotOf(processor);

        processor.setStateInformation(row.block.getData(), static_cast<int>(row.block.getSize()));
        // Pumps messages before comparing, so that work the load posts for later is counted as a
        // change too.
        testing_support::pumpMessages();

        EXPECT_TRUE(snapshotOf(processor) == before);
        expectFiniteAndInRange(processor);
        expectSavedStateFinite(processor);
    }
}

TEST_F(HostileStateTest, NonFiniteValuesCountAsAbsentAndHugeOnesAreClamped)
{
    struct Row
    {
        // The value text given to every parameter at once.
        const char* valueText;
        bool kept;  // the parameter keeps its value, as for a missing record
        bool atTop; // otherwise it lands on the top (or, when false, the bottom) of its range
    };
    // 1e999 is beyond any double, so it is grouped with the infinities and counts as absent. 1e30
    // and -1e30 are finite and clamp to the top and bottom of each range.
    const Row rows[] = {
        {"nan", true, false},    {"NaN", true, false},   {"inf", true, false},
        {"-inf", true, false},   {"1e999", true, false}, {"1e30", false, true},
        {"-1e30", false, false}, {"1e300", false, true}, {"3.4028236e38", false, true},
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.valueText);
        JittleAudioProcessor processor;
        // Every parameter off its default, so that "kept" and "default" differ.
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost(parameter->getDefaultValue() > 0.5f ? 0.25f : 0.75f);
        const auto before = snapshotOf(processor);

        const auto block = stateBlockAround(withEveryParameter(row.valueText));
        processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
        testing_support::pumpMessages();

        // A bad value refuses only its own record; the preset name from the same block is still
        // taken.
        EXPECT_EQ(processor.presets.getPresetName(), "Hostile") << "the rest of the state is taken";
        const auto& ids = ParameterIds::allParameterIds();
        for (int i = 0; i < ids.size(); ++i)
        {
            auto* parameter = processor.apvts.getParameter(ids[i]);
            const float value = processor.apvts.getRawParameterValue(ids[i])->load();
            if (row.kept)
            {
                EXPECT_EQ(value, before.values[static_cast<size_t>(i)]) << ids[i];
            }
            else
            {
                // getValue is normalised, so the top of any range reads exactly 1.0 and the bottom
                // 0.0. For example, gain with -1e30 clamps to -24, which reads 0.0.
                EXPECT_EQ(parameter->getValue(), row.atTop ? 1.0f : 0.0f) << ids[i];
            }
        }
        expectFiniteAndInRange(processor);
        expectSavedStateFinite(processor);
    }
}

TEST_F(HostileStateTest, ANonFiniteMixOrGainFromAStateNeverReachesTheAudio)
{
    // A processor prepared at 48 kHz with blocks of 512 samples, so that audio can be rendered
    // through it.
    testing_support::PreparedProcessor p(48000.0, 512);
    setParameter(*p, "mix", 0.5f);
    setParameter(*p, "gain", -6.0f);
    setParameter(*p, "jt_drive", 0.5f);
    const auto block =
        stateBlockAround("<JittleState><PARAM id=\"mix\" value=\"nan\"/><PARAM id=\"gain\" value=\"nan\"/>"
                         "<PARAM id=\"jt_drive\" value=\"inf\"/></JittleState>");
    // No pump follows the load, so the render reads whatever the load left for the audio at once.
    p->setStateInformation(block.getData(), static_cast<int>(block.getSize()));

    // One second of a 220 Hz sine at amplitude 0.5. With mix kept at 0.5, the output must stay
    // finite and above 0.05 at its peak.
    auto input = testing_support::sine(48000, 48000.0, 220.0, 0.5f);
    auto out = testing_support::renderThrough(*p, input, input, 512, &p.playHead, 48000.0);
    float loudest = 0.0f;
    for (const float y : out.left)
    {
        ASSERT_TRUE(std::isfinite(y));
        loudest = std::max(loudest, std::abs(y));
    }
    EXPECT_GT(loudest, 0.05f) << "not silenced either";
    EXPECT_EQ(p->apvts.getRawParameterValue("mix")->load(), 0.5f);
    EXPECT_EQ(p->apvts.getRawParameterValue("gain")->load(), -6.0f);
}

// The parameter tree takes a record for a parameter by its "id", whatever its tag: so does the check of
// its value. A value that is missing, not a number or not finite counts as absent, as a missing record
// does: the parameter keeps the value in force, and the next save holds that value once.
TEST_F(HostileStateTest, ARecordWithoutAFiniteNumberLeavesTheValueInForceWhateverItsTag)
{
    struct Row
    {
        const char* record;
        const char* id;
    };
    // Tags vary in case and in name. The values cover NaN, both infinities, an overflowing
    // exponent, text that is not a number, a number followed by a unit, an empty value and a
    // missing value attribute.
    const Row rows[] = {
        {"<param id=\"mix\" value=\"nan\"/>", "mix"},
        {"<Param id=\"gain\" value=\"inf\"/>", "gain"},
        {"<value id=\"jt_repeat\" value=\"-inf\"/>", "jt_repeat"},
        {"<param id=\"st_seed\" value=\"1e999\"/>", "st_seed"},
        {"<PARAM id=\"mix\" value=\"abc\"/>", "mix"},
        {"<PARAM id=\"gain\" value=\"-6 dB\"/>", "gain"},
        {"<PARAM id=\"st_rate\" value=\"\"/>", "st_rate"},
        {"<PARAM id=\"st_free_ms\"/>", "st_free_ms"},
        {"<param id=\"bypass\"/>", "bypass"},
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.record);
        JittleAudioProcessor processor;
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost(parameter->getDefaultValue() > 0.5f ? 0.25f : 0.75f);
        const auto before = snapshotOf(processor);
        // Read before the load, in the parameter's own units, so that the one record in the next
        // save can be compared with it.
        const float inForce = processor.apvts.getRawParameterValue(row.id)->load();

        const auto block = stateBlockAround(juce::String("<JittleState presetName=\"Hostile\">") +
                                            row.record + "</JittleState>");
        processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
        testing_support::pumpMessages();

        EXPECT_EQ(processor.presets.getPresetName(), "Hostile") << "the rest of the state is taken";
        EXPECT_EQ(snapshotOf(processor).values, before.values);

        juce::MemoryBlock saved;
        processor.getStateInformation(saved);
        const auto xml =
            juce::AudioProcessor::getXmlFromBinary(saved.getData(), static_cast<int>(saved.getSize()));
        ASSERT_NE(xml, nullptr);
        std::vector<float> savedValues;
        // Walks every child whatever its tag, so a stray copy of the record saved under another
        // tag would also show up in savedValues.
        for (auto* record : xml->getChildIterator())
            if (record->getStringAttribute("id") == row.id)
                savedValues.push_back(static_cast<float>(record->getDoubleAttribute("value")));
        EXPECT_EQ(savedValues, std::vector<float>{inForce});
        expectSavedStateFinite(processor);
    }
}
