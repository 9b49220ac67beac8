#include "PresetTestSupport.h"

namespace
{
juce::MemoryBlock stateOf(JittleAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}
} // namespace

TEST_F(PresetTest, FreshInstanceIsInitUnchanged)
{
    EXPECT_EQ(processor->presetName, "Init");
    EXPECT_TRUE(processor->presetIsFactory);
    EXPECT_EQ(processor->presetSnapshot.size(), 34u);
    EXPECT_EQ(processor->presetSnapshot.count("bypass"), 0u);
    EXPECT_TRUE(processor->matchesPresetSnapshot());
    EXPECT_EQ(processor->getPresetValue("st_free_ms"), 125.0f);
    EXPECT_EQ(processor->getPresetValue("mix"), 1.0f);
}

TEST_F(PresetTest, MovingAControlAwayAndBackChangesTheMatch)
{
    for (const auto* id :
         {"st_rate", "st_free_ms", "st_seed", "jt_pan", "st_sketch_mode", "st_sk15", "mix", "gain"})
    {
        SCOPED_TRACE(id);
        auto* parameter = processor->apvts.getParameter(id);
        const auto original = parameter->getValue();
        parameter->setValueNotifyingHost(original > 0.5f ? 0.1f : 0.9f);
        EXPECT_FALSE(processor->matchesPresetSnapshot());
        parameter->setValueNotifyingHost(original);
        EXPECT_TRUE(processor->matchesPresetSnapshot());
    }
}

TEST_F(PresetTest, BypassNeverChangesTheMatch)
{
    setValue("bypass", 1.0f);
    EXPECT_TRUE(processor->matchesPresetSnapshot());
    setValue("jt_gate", 0.5f);
    EXPECT_FALSE(processor->matchesPresetSnapshot());
    setValue("bypass", 0.0f);
    EXPECT_FALSE(processor->matchesPresetSnapshot());
}

TEST_F(PresetTest, PresetValueStaysWhileTheControlMoves)
{
    processor->ensureFactoryPresets();
    setValue("st_free_ms", 700.0f);
    ASSERT_TRUE(processor->loadPreset(factoryFile("Init"), true));
    EXPECT_EQ(processor->getPresetValue("st_free_ms"), 125.0f);

    setValue("st_free_ms", 500.0f);
    EXPECT_EQ(processor->getPresetValue("st_free_ms"), 125.0f);

    setValue("bypass", 1.0f);
    EXPECT_EQ(processor->getPresetValue("bypass"), 1.0f) << "not in a preset: the live value";
    EXPECT_EQ(processor->getPresetValue("no_such_id"), 0.0f);
}

TEST_F(PresetTest, RestoreNamingAFactoryPresetMatchesOnceThePostedRebuildHasRun)
{
    processor->ensureFactoryPresets();
    ASSERT_TRUE(processor->loadPreset(factoryFile("Stand Back"), true));
    const auto block = stateOf(*processor);

    JittleAudioProcessor restored;
    restored.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    EXPECT_EQ(restored.presetName, "Stand Back");
    EXPECT_FALSE(restored.matchesPresetSnapshot())
        << "the snapshot is still Init's until the posted call runs";

    pumpMessages();
    EXPECT_TRUE(restored.matchesPresetSnapshot());
    EXPECT_NEAR(restored.getPresetValue("jt_repeat"), 0.7f, 1e-4f);
    EXPECT_EQ(restored.getPresetValue("st_seed"), 1337.0f);
}

TEST_F(PresetTest, RestoreWhoseValuesDifferFromTheFileShowsThePresetAsChanged)
{
    processor->ensureFactoryPresets();
    ASSERT_TRUE(processor->loadPreset(factoryFile("Stand Back"), true));
    setValue("jt_gate", 0.9f);
    const auto block = stateOf(*processor);

    JittleAudioProcessor restored;
    restored.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    pumpMessages();

    EXPECT_NEAR(restored.apvts.getRawParameterValue("jt_gate")->load(), 0.9f, 1e-6f);
    EXPECT_FALSE(restored.matchesPresetSnapshot());
    EXPECT_NEAR(restored.getPresetValue("jt_gate"), 0.5f, 1e-4f) << "the preset's value comes from the file";
}

TEST_F(PresetTest, RestoreLooksInTheFactoryFolderBeforeTheUserFolder)
{
    processor->ensureFactoryPresets();
    setValue("jt_pump", 0.1f);
    ASSERT_NE(processor->saveUserPreset("Sidechain"), juce::File());
    const auto block = stateOf(*processor);

    JittleAudioProcessor restored;
    restored.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    pumpMessages();

    EXPECT_NEAR(restored.getPresetValue("jt_pump"), 0.8f, 1e-4f);
    EXPECT_FALSE(restored.matchesPresetSnapshot());
}

TEST_F(PresetTest, RestoreNamingAUserPresetOrAMissingFile)
{
    setValue("jt_liquid", 0.3f);
    ASSERT_NE(processor->saveUserPreset("Wet"), juce::File());
    setValue("jt_liquid", 0.6f);
    const auto changedBlock = stateOf(*processor);
    processor->presetName = "Gone Missing";
    const auto missingBlock = stateOf(*processor);

    JittleAudioProcessor fromUser;
    fromUser.setStateInformation(changedBlock.getData(), static_cast<int>(changedBlock.getSize()));
    JittleAudioProcessor fromNothing;
    fromNothing.setStateInformation(missingBlock.getData(), static_cast<int>(missingBlock.getSize()));
    pumpMessages();

    EXPECT_NEAR(fromUser.getPresetValue("jt_liquid"), 0.3f, 1e-4f);
    EXPECT_FALSE(fromUser.matchesPresetSnapshot());
    EXPECT_NEAR(fromNothing.getPresetValue("jt_liquid"), 0.6f, 1e-4f) << "no file: the restored values";
    EXPECT_TRUE(fromNothing.matchesPresetSnapshot());
}

TEST_F(PresetTest, ProcessorDestroyedBeforeThePostedCallRuns)
{
    processor->ensureFactoryPresets();
    ASSERT_TRUE(processor->loadPreset(factoryFile("Stand Back"), true));
    const auto block = stateOf(*processor);

    for (int i = 0; i < 3; ++i)
    {
        auto doomed = std::make_unique<JittleAudioProcessor>();
        doomed->setStateInformation(block.getData(), static_cast<int>(block.getSize()));
        doomed.reset();
    }
    pumpMessages();

    // The processor that still exists is untouched by the calls meant for the others.
    EXPECT_EQ(processor->presetName, "Stand Back");
    EXPECT_TRUE(processor->matchesPresetSnapshot());
}
