/*
 * Exercises the processor's save and restore of its state block. This covers round trips between
 * instances, a byte-identical resave, the XML layout, a block stored by an earlier release, and
 * refusal of unreadable or foreign blocks. It also covers the attribute rules: defaults, the
 * clamped scale, flag parsing and skipped PARAMs. Restores post a snapshot rebuild to the message
 * thread, so the fixture pumps messages after each test, and one test destroys a processor on
 * another thread while such a call holds the queued-call lock. Bus layout acceptance and the
 * processor's fixed identity answers are checked too.
 */
#include "processor/JittleAudioProcessor.h"
#include "state/QueuedCallLock.h"
#include "support/MessagePump.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

using testing_support::setParameter;

namespace
{
juce::MemoryBlock saveState(JittleAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}

void restore(JittleAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
}

// Wraps XML text in JUCE's binary state format, as a host would hand it to setStateInformation;
// callers pass only well-formed XML.
juce::MemoryBlock blockFromXml(const juce::String& xmlText)
{
    auto xml = juce::parseXML(xmlText);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(*xml, block);
    return block;
}

// Values come in the order of allParameterIds and as real (not normalised) values, so two
// processors' vectors compare position by position.
std::vector<float> allValues(JittleAudioProcessor& processor)
{
    std::vector<float> values;
    for (const auto& id : ParameterIds::allParameterIds())
        values.push_back(processor.apvts.getRawParameterValue(id)->load());
    return values;
}

// Settles the posted snapshot rebuild so it cannot run after the processor is gone.
void drainMessages()
{
    testing_support::pumpMessages();
}

class StateTest : public ::testing::Test
{
protected:
    void TearDown() override { drainMessages(); }
};
} // namespace

TEST_F(StateTest, FreshInstanceRoundTripsIntoAnotherFreshInstance)
{
    JittleAudioProcessor source, target;
    // Restoring into another fresh instance must reproduce defaults exactly.
    restore(target, saveState(source));
    EXPECT_EQ(allValues(target), allValues(source));
    // A fresh instance is the factory preset "Init" at scale 1.0 with lightning off.
    EXPECT_EQ(target.presets.getPresetName(), "Init");
    EXPECT_TRUE(target.presets.isPresetFactory());
    EXPECT_FLOAT_EQ(target.uiScale.load(), 1.0f);
    EXPECT_FALSE(target.lightning.load());
}

TEST_F(StateTest, ChangedSettingsRoundTrip)
{
    JittleAudioProcessor source, target;
    setParameter(source, "st_rate", 6.0f);
    setParameter(source, "st_free_ms", 333.3f);
    setParameter(source, "st_seed", 1337.0f);
    setParameter(source, "jt_liquid", 0.25f);
    setParameter(source, "st_sk15", 0.875f);
    setParameter(source, "gain", -7.5f);
    setParameter(source, "bypass", 1.0f);
    // false marks "Wobble" as a user preset, so the factory flag must round-trip as off.
    source.presets.setCurrentPreset("Wobble", false);
    source.uiScale = 1.2f;
    source.lightning = true;

    restore(target, saveState(source));
    EXPECT_EQ(allValues(target), allValues(source));
    EXPECT_EQ(target.presets.getPresetName(), "Wobble");
    EXPECT_FALSE(target.presets.isPresetFactory());
    EXPECT_FLOAT_EQ(target.uiScale.load(), 1.2f);
    EXPECT_TRUE(target.lightning.load());
}

// Hosts keep the block in their projects and hand it back unchanged, possibly to a fresh instance
// that then saves again: nothing may drift on the way.
TEST_F(StateTest, SavingARestoredStateGivesTheSameBlock)
{
    JittleAudioProcessor source, target;
    setParameter(source, "st_seed", 4242.0f);
    setParameter(source, "jt_scratch", 0.65f);
    setParameter(source, "st_sk7", 0.125f);
    source.presets.setCurrentPreset("Mine", false);
    source.uiScale = 0.75f;
    source.lightning = true;
    // skGrid is a property of the live tree, not a parameter, so a resave must also carry extra
    // tree properties unchanged.
    source.apvts.state.setProperty("skGrid", 8, nullptr);

    const auto saved = saveState(source);
    restore(target, saved);
    // MemoryBlock equality compares bytes, so any reordering or reformatted number fails.
    EXPECT_EQ(saveState(target), saved);
}

// What the block carries, read back with JUCE's own reader: one PARAM per parameter holding its
// real value, and the preset and window settings on the root.
TEST_F(StateTest, SavedBlockHoldsEveryParameterAndTheSettings)
{
    JittleAudioProcessor processor;
    setParameter(processor, "st_rate", 3.0f);
    setParameter(processor, "st_seed", 77.0f);
    setParameter(processor, "gain", -3.0f);
    processor.presets.setCurrentPreset("Wobble", false);
    processor.uiScale = 1.1f;
    processor.lightning = true;

    const auto block = saveState(processor);
    const auto xml =
        juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(xml->hasTagName("JittleState"));
    std::map<juce::String, double> saved;
    for (auto* param : xml->getChildWithTagNameIterator("PARAM"))
    {
        const auto id = param->getStringAttribute("id");
        // A PARAM id seen twice is reported.
        EXPECT_EQ(saved.count(id), 0u) << id << " twice";
        saved[id] = param->getDoubleAttribute("value");
    }
    const auto ids = ParameterIds::allParameterIds();
    // The count matching the id list, with each id present once below, means no extra PARAMs are
    // saved.
    EXPECT_EQ(saved.size(), static_cast<size_t>(ids.size()));
    for (const auto& id : ids)
    {
        ASSERT_EQ(saved.count(id), 1u) << id;
        // The stored value is the real value, which is why st_seed reads back as 77 and gain as -3
        // rather than values in 0 to 1.
        EXPECT_FLOAT_EQ(static_cast<float>(saved[id]), processor.apvts.getRawParameterValue(id)->load())
            << id;
    }
    EXPECT_DOUBLE_EQ(saved["st_rate"], 3.0);
    EXPECT_DOUBLE_EQ(saved["st_seed"], 77.0);
    EXPECT_DOUBLE_EQ(saved["gain"], -3.0);
    EXPECT_EQ(xml->getStringAttribute("presetName"), "Wobble");
    // The default passed is true, so a missing attribute fails the check instead of reading as
    // false.
    EXPECT_FALSE(xml->getBoolAttribute("presetIsFactory", true));
    EXPECT_NEAR(xml->getDoubleAttribute("uiScale"), 1.1, 1e-6);
    EXPECT_TRUE(xml->getBoolAttribute("lightning"));
}

// A block exactly as version 2.1.1 saved it into a host's project: preset "Crunch" with changes,
// window at 1.2 with lightning on, the pad on a grid of 4 with snap at 50 %.
TEST_F(StateTest, AStateSavedByVersion211StillRestores)
{
    juce::MemoryBlock block;
    ASSERT_TRUE(juce::File(JITTLE_TEST_DATA_DIR "/state/crunch-changed-2.1.1.bin").loadFileAsData(block));

    JittleAudioProcessor processor;
    // Setting jt_pan away from its default first means a restore that skipped PARAMs would leave
    // 0.5 and fail.
    setParameter(processor, "jt_pan", 0.5f); // the block sets every parameter, this one to its default
    restore(processor, block);

    const std::map<juce::String, float> changed{
        {"st_rate", 2.0f},  {"st_free_ms", 250.0f}, {"st_seed", 1337.0f}, {"jt_repeat", 0.3f},
        {"jt_drive", 0.9f}, {"jt_liquid", 0.25f},   {"st_sketch", 0.5f},  {"st_sketch_mode", 1.0f},
        {"st_sk3", 0.75f},  {"st_sk12", 1.0f},      {"mix", 0.8f},        {"gain", -7.5f},
    };
    for (const auto& id : ParameterIds::allParameterIds())
    {
        const auto* parameter = processor.apvts.getParameter(id);
        // Parameters the block did not change must hold their default, converted from the
        // normalised default to the real value before comparing within 1e-4.
        const float expected = changed.count(id) != 0
                                   ? changed.at(id)
                                   : parameter->convertFrom0to1(parameter->getDefaultValue());
        EXPECT_NEAR(processor.apvts.getRawParameterValue(id)->load(), expected, 1e-4f) << id;
    }
    EXPECT_EQ(processor.presets.getPresetName(), "Crunch");
    EXPECT_TRUE(processor.presets.isPresetFactory());
    EXPECT_FLOAT_EQ(processor.uiScale.load(), 1.2f);
    EXPECT_TRUE(processor.lightning.load());
    EXPECT_EQ(static_cast<int>(processor.apvts.state.getProperty("skGrid")), 4);
    EXPECT_DOUBLE_EQ(static_cast<double>(processor.apvts.state.getProperty("skSnap")), 0.5);
}

TEST_F(StateTest, UnreadableOrForeignBlocksChangeNothing)
{
    JittleAudioProcessor reference;
    setParameter(reference, "jt_repeat", 0.3f);
    const auto good = saveState(reference);

    const char garbage[] = "not a state block at all";
    juce::MemoryBlock truncated(good.getData(), 8);
    juce::MemoryBlock cut(good.getData(), good.getSize() / 2);
    const auto foreign =
        blockFromXml("<OtherPlugin presetName=\"X\"><PARAM id=\"jt_repeat\" value=\"0.9\"/></OtherPlugin>");
    // Five blocks: plain text, the first 8 bytes, the first half of a good block, well-formed XML
    // under another root tag, and an empty block.
    const juce::MemoryBlock blocks[] = {juce::MemoryBlock(garbage, sizeof(garbage)), truncated, cut, foreign,
                                        juce::MemoryBlock()};
    for (const auto& block : blocks)
    {
        JittleAudioProcessor processor;
        setParameter(processor, "jt_repeat", 0.3f);
        // The current factory flag is passed back so only the name changes.
        processor.presets.setCurrentPreset("Mine", processor.presets.isPresetFactory());
        processor.uiScale = 0.8f;
        const auto before = allValues(processor);
        restore(processor, block);
        EXPECT_EQ(allValues(processor), before);
        EXPECT_EQ(processor.presets.getPresetName(), "Mine");
        EXPECT_FLOAT_EQ(processor.uiScale.load(), 0.8f);
    }
}

TEST_F(StateTest, RestoreRulesForPropertiesAndParams)
{
    struct Row
    {
        const char* attributes;
        const char* expectedName;
        float expectedScale;
    };
    // Rows: no attributes or an empty name give "Init"; a scale of 2.0 becomes 1.3 and 0.1 becomes
    // 0.6, while 0.95 is kept, so the scale is clamped to 0.6–1.3.
    const Row rows[] = {
        {"", "Init", 1.0f},
        {"presetName=\"\"", "Init", 1.0f},
        {"presetName=\"Crunch\" uiScale=\"2.0\"", "Crunch", 1.3f},
        {"uiScale=\"0.1\"", "Init", 0.6f},
        {"uiScale=\"0.95\"", "Init", 0.95f},
    };
    for (const auto& row : rows)
    {
        JittleAudioProcessor processor;
        restore(processor, blockFromXml(juce::String("<JittleState ") + row.attributes + "/>"));
        EXPECT_EQ(processor.presets.getPresetName(), juce::String(row.expectedName)) << row.attributes;
        EXPECT_FLOAT_EQ(processor.uiScale.load(), row.expectedScale) << row.attributes;
        // With no presetIsFactory attribute, the preset counts as factory, and lightning stays
        // off.
        EXPECT_TRUE(processor.presets.isPresetFactory());
        EXPECT_FALSE(processor.lightning.load());
    }
}

TEST_F(StateTest, MissingParamOrParamWithoutValueKeepsValueUnknownChildrenIgnored)
{
    JittleAudioProcessor processor;
    setParameter(processor, "jt_drive", 0.4f);
    setParameter(processor, "jt_pan", 0.6f);
    setParameter(processor, "mix", 0.5f);
    // jt_drive has no PARAM and jt_pan has one without a value, so both keep their values. The
    // PARAM with an unknown id and the unknown child element are ignored.
    restore(processor, blockFromXml("<JittleState presetName=\"X\">"
                                    "<PARAM id=\"jt_pan\"/>"
                                    "<PARAM id=\"mix\" value=\"0.25\"/>"
                                    "<PARAM id=\"no_such_param\" value=\"3\"/>"
                                    "<SOMETHING else=\"1\"/>"
                                    "</JittleState>"));
    EXPECT_FLOAT_EQ(processor.apvts.getRawParameterValue("jt_drive")->load(), 0.4f); // no PARAM: kept
    EXPECT_FLOAT_EQ(processor.apvts.getRawParameterValue("jt_pan")->load(), 0.6f);   // no value: kept
    EXPECT_FLOAT_EQ(processor.apvts.getRawParameterValue("mix")->load(), 0.25f);
    EXPECT_EQ(processor.presets.getPresetName(), "X");

    // The kept parameter is carried in the next save.
    auto xml = juce::AudioProcessor::getXmlFromBinary(saveState(processor).getData(),
                                                      int(saveState(processor).getSize()));
    ASSERT_NE(xml, nullptr);
    bool found = false;
    for (auto* child : xml->getChildWithTagNameIterator("PARAM"))
        if (child->getStringAttribute("id") == "jt_drive")
            found = std::abs(child->getDoubleAttribute("value") - 0.4) < 1e-6;
    EXPECT_TRUE(found);
}

TEST_F(StateTest, LightningLeavesTheLiveTreeButIsStillSaved)
{
    JittleAudioProcessor processor;
    // Lightning is held in the processor's atomic, not as a property of the live tree, while
    // uiScale and presetName stay on the tree; the save still writes lightning.
    restore(processor, blockFromXml("<JittleState presetName=\"Init\" lightning=\"1\" uiScale=\"1.1\"/>"));
    EXPECT_TRUE(processor.lightning.load());
    EXPECT_FALSE(processor.apvts.state.hasProperty("lightning"));
    EXPECT_TRUE(processor.apvts.state.hasProperty("uiScale"));
    EXPECT_TRUE(processor.apvts.state.hasProperty("presetName"));

    const auto block = saveState(processor);
    auto xml = juce::AudioProcessor::getXmlFromBinary(block.getData(), int(block.getSize()));
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(xml->getBoolAttribute("lightning"));
}

// The flags are written as "1" and "0". A long run of digits is still a non-zero number: read into an
// integer it would wrap ("4294967296" to 0) and switch the flag off.
TEST_F(StateTest, FlagsReadAsWrittenWhateverTheirLength)
{
    struct Row
    {
        const char* text;
        bool on;
    };
    // Both flags follow one rule: "true" and "YES" are on, "00" and "abc" are off, and any long
    // non-zero digit run stays on.
    const Row rows[] = {{"1", true},   {"0", false},         {"true", true},        {"YES", true},
                        {"00", false}, {"4294967296", true}, {"-2147483648", true}, {"abc", false}};
    for (const auto& row : rows)
    {
        JittleAudioProcessor processor;
        restore(processor, blockFromXml(juce::String("<JittleState presetName=\"Init\" lightning=\"") +
                                        row.text + "\" presetIsFactory=\"" + row.text + "\"/>"));
        EXPECT_EQ(processor.lightning.load(), row.on) << row.text;
        EXPECT_EQ(processor.presets.isPresetFactory(), row.on) << row.text;
    }
}

TEST_F(StateTest, NonNumericScaleTakesTheDefault)
{
    JittleAudioProcessor processor;
    processor.uiScale = 0.7f;
    // A non-numeric scale gives the default 1.0, not the 0.7 held before the restore.
    restore(processor, blockFromXml("<JittleState uiScale=\"nan\"/>"));
    EXPECT_FLOAT_EQ(processor.uiScale.load(), 1.0f);
}

// A host may destroy the processor on a thread of its own while the plug-in's message thread runs
// the call a restore queued (an LV2 host on Linux does): the destructor waits for that call to
// finish, and the call, run afterwards, finds no processor.
TEST_F(StateTest, DestructionOnAnotherThreadWaitsForARunningQueuedCall)
{
    auto processor = std::make_unique<JittleAudioProcessor>();
    // This restore queues the call whose lock the test then holds.
    restore(*processor, saveState(*processor));
    std::atomic<bool> destroyed{false};
    std::thread host;
    {
        // Holding queuedCallLock as a running queued call would makes the destructor on the host
        // thread block.
        const std::lock_guard<std::mutex> runningCall(queuedCallLock());
        host = std::thread(
            [&]
            {
                processor.reset();
                destroyed = true;
            });
        // 200 ms gives the destructor time to reach the lock; destroyed still being false shows it
        // waited.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(destroyed.load());
    }
    // Leaving the scope above released the lock, so the destructor completes and the thread can be
    // joined.
    host.join();
    EXPECT_TRUE(destroyed.load());
    // The queued call runs now, after the processor is gone, and must find no processor.
    drainMessages();
}

TEST(BusLayouts, MonoAndStereoMatchedAreTheOnlyAcceptedLayouts)
{
    JittleAudioProcessor processor;
    using Set = juce::AudioChannelSet;
    struct Row
    {
        Set in, out;
        bool accepted;
    };
    // Only matched mono/mono and stereo/stereo are accepted; mixed counts, a disabled side, and
    // 5.1 are refused.
    const Row rows[] = {
        {Set::mono(), Set::mono(), true},
        {Set::stereo(), Set::stereo(), true},
        {Set::mono(), Set::stereo(), false},
        {Set::stereo(), Set::mono(), false},
        {Set::disabled(), Set::stereo(), false},
        {Set::stereo(), Set::disabled(), false},
        {Set::create5point1(), Set::create5point1(), false},
    };
    for (const auto& row : rows)
    {
        // Each layout has one input and one output bus, matching the processor's single buses.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(row.in);
        layout.outputBuses.add(row.out);
        EXPECT_EQ(processor.checkBusesLayoutSupported(layout), row.accepted)
            << row.in.getDescription() << " -> " << row.out.getDescription();
    }
}

TEST(ProcessorIdentity, FixedAnswers)
{
    JittleAudioProcessor processor;
    EXPECT_EQ(processor.getName(), "Jittle");
    // A 4-second tail, no MIDI, and a single program named "Default" at index 0.
    EXPECT_DOUBLE_EQ(processor.getTailLengthSeconds(), 4.0);
    EXPECT_FALSE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_FALSE(processor.isMidiEffect());
    EXPECT_TRUE(processor.hasEditor());
    EXPECT_EQ(processor.getNumPrograms(), 1);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    EXPECT_EQ(processor.getProgramName(0), "Default");
    EXPECT_EQ(processor.getBusCount(true), 1);
    EXPECT_EQ(processor.getBusCount(false), 1);
    EXPECT_EQ(processor.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(processor.getBus(false, 0)->getName(), "Output");
    // The default buses are stereo on both sides.
    EXPECT_EQ(processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ(processor.getMainBusNumOutputChannels(), 2);
}
