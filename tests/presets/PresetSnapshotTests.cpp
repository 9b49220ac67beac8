/*
 * Checks how the preset manager's snapshot of a preset's values follows the live parameters. A
 * fresh processor starts on the factory Init preset. Moving a control away and back toggles the
 * match, and bypass never takes part. Restored state brings back the preset name at once, but the
 * snapshot is rebuilt only when a call posted to the message thread runs. The restore tests save
 * state from the fixture's processor, feed it to a second processor on the same preset folders,
 * and pump messages before checking. The last test destroys processors while their posted calls
 * are still pending.
 */
#include "PresetTestSupport.h"

namespace
{
// Captures a processor's saved state as the host would, so a test can feed it to another instance
// through setStateInformation.
juce::MemoryBlock stateOf(JittleAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    return block;
}
} // namespace

TEST_F(PresetTest, FreshInstanceIsInitUnchanged)
{
    EXPECT_EQ(processor->presets.getPresetName(), "Init");
    EXPECT_TRUE(processor->presets.isPresetFactory());
    // Init's snapshot holds 34 values and leaves out bypass, which is why bypass can never make
    // the preset look changed.
    EXPECT_EQ(processor->presets.getPresetSnapshot().size(), 34u);
    EXPECT_EQ(processor->presets.getPresetSnapshot().count("bypass"), 0u);
    EXPECT_TRUE(processor->presets.matchesPresetSnapshot());
    EXPECT_EQ(processor->presets.getPresetValue("st_free_ms"), 125.0f);
    EXPECT_EQ(processor->presets.getPresetValue("mix"), 1.0f);
}

TEST_F(PresetTest, MovingAControlAwayAndBackChangesTheMatch)
{
    // Each control is moved to a normalised value on the other side of 0.5 from where it starts,
    // so the move always changes it whatever its default. Putting back the exact original must
    // restore the match, so the match depends only on current values, not on whether a control was
    // ever touched.
    for (const auto* id :
         {"st_rate", "st_free_ms", "st_seed", "jt_pan", "st_sketch_mode", "st_sk15", "mix", "gain"})
    {
        SCOPED_TRACE(id);
        auto* parameter = processor->apvts.getParameter(id);
        const auto original = parameter->getValue();
        parameter->setValueNotifyingHost(original > 0.5f ? 0.1f : 0.9f);
        EXPECT_FALSE(processor->presets.matchesPresetSnapshot());
        parameter->setValueNotifyingHost(original);
        EXPECT_TRUE(processor->presets.matchesPresetSnapshot());
    }
}

TEST_F(PresetTest, BypassNeverChangesTheMatch)
{
    // Turning bypass on still matches. The jt_gate move then breaks the match, and turning bypass
    // off does not restore it because jt_gate is still away.
    setValue("bypass", 1.0f);
    EXPECT_TRUE(processor->presets.matchesPresetSnapshot());
    setValue("jt_gate", 0.5f);
    EXPECT_FALSE(processor->presets.matchesPresetSnapshot());
    setValue("bypass", 0.0f);
    EXPECT_FALSE(processor->presets.matchesPresetSnapshot());
}

TEST_F(PresetTest, PresetValueStaysWhileTheControlMoves)
{
    processor->presets.ensureFactoryPresets();
    setValue("st_free_ms", 700.0f);
    // Loading Init with the control at 700 puts the snapshot back to 125. Later moves change the
    // live value but not getPresetValue, which reads the snapshot.
    ASSERT_TRUE(processor->presets.loadPreset(factoryFile("Init"), true));
    EXPECT_EQ(processor->presets.getPresetValue("st_free_ms"), 125.0f);

    setValue("st_free_ms", 500.0f);
    EXPECT_EQ(processor->presets.getPresetValue("st_free_ms"), 125.0f);

    // Ids outside the snapshot fall back to the live value, and an unknown id gives 0.
    setValue("bypass", 1.0f);
    EXPECT_EQ(processor->presets.getPresetValue("bypass"), 1.0f) << "not in a preset: the live value";
    EXPECT_EQ(processor->presets.getPresetValue("no_such_id"), 0.0f);
}

TEST_F(PresetTest, RestoreNamingAFactoryPresetMatchesOnceThePostedRebuildHasRun)
{
    processor->presets.ensureFactoryPresets();
    ASSERT_TRUE(processor->presets.loadPreset(factoryFile("Stand Back"), true));
    const auto block = stateOf(*processor);

    // A second instance on the same preset folders plays the host's reloaded instance.
    const auto restored = anotherProcessor();
    // The name is restored at once, but the rebuild is only posted, so the snapshot is still
    // Init's and the match fails until messages run.
    restored->setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    EXPECT_EQ(restored->presets.getPresetName(), "Stand Back");
    EXPECT_FALSE(restored->presets.matchesPresetSnapshot())
        << "the snapshot is still Init's until the posted call runs";

    // Running the posted call reads Stand Back's file, so the values checked next, 0.7 and 1337,
    // come from that file.
    pumpMessages();
    EXPECT_TRUE(restored->presets.matchesPresetSnapshot());
    EXPECT_NEAR(restored->presets.getPresetValue("jt_repeat"), 0.7f, 1e-4f);
    EXPECT_EQ(restored->presets.getPresetValue("st_seed"), 1337.0f);
}

TEST_F(PresetTest, RestoreWhoseValuesDifferFromTheFileShowsThePresetAsChanged)
{
    processor->presets.ensureFactoryPresets();
    ASSERT_TRUE(processor->presets.loadPreset(factoryFile("Stand Back"), true));
    // jt_gate is moved to 0.9 after loading, so the saved state differs from Stand Back's file,
    // whose value is 0.5.
    setValue("jt_gate", 0.9f);
    const auto block = stateOf(*processor);

    const auto restored = anotherProcessor();
    restored->setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    pumpMessages();

    EXPECT_NEAR(restored->apvts.getRawParameterValue("jt_gate")->load(), 0.9f, 1e-6f);
    EXPECT_FALSE(restored->presets.matchesPresetSnapshot());
    EXPECT_NEAR(restored->presets.getPresetValue("jt_gate"), 0.5f, 1e-4f)
        << "the preset's value comes from the file";
}

TEST_F(PresetTest, RestoreLooksInTheFactoryFolderBeforeTheUserFolder)
{
    processor->presets.ensureFactoryPresets();
    // The user preset Sidechain is saved with jt_pump at 0.1. The restore reads the factory file
    // of that name, whose 0.8 differs from the restored 0.1, so the match fails.
    setValue("jt_pump", 0.1f);
    ASSERT_NE(processor->presets.saveUserPreset("Sidechain"), juce::File());
    const auto block = stateOf(*processor);

    const auto restored = anotherProcessor();
    restored->setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    pumpMessages();

    EXPECT_NEAR(restored->presets.getPresetValue("jt_pump"), 0.8f, 1e-4f);
    EXPECT_FALSE(restored->presets.matchesPresetSnapshot());
}

TEST_F(PresetTest, RestoreNamingAUserPresetOrAMissingFile)
{
    setValue("jt_liquid", 0.3f);
    ASSERT_NE(processor->presets.saveUserPreset("Wet"), juce::File());
    setValue("jt_liquid", 0.6f);
    const auto changedBlock = stateOf(*processor);
    // The first state names the user preset Wet with jt_liquid moved to 0.6. This second state
    // renames the current preset to one with no file and keeps its factory flag.
    processor->presets.setCurrentPreset("Gone Missing", processor->presets.isPresetFactory());
    const auto missingBlock = stateOf(*processor);

    const auto fromUser = anotherProcessor();
    fromUser->setStateInformation(changedBlock.getData(), static_cast<int>(changedBlock.getSize()));
    const auto fromNothing = anotherProcessor();
    fromNothing->setStateInformation(missingBlock.getData(), static_cast<int>(missingBlock.getSize()));
    // One pump runs the posted calls of both restored instances.
    pumpMessages();

    EXPECT_NEAR(fromUser->presets.getPresetValue("jt_liquid"), 0.3f, 1e-4f);
    EXPECT_FALSE(fromUser->presets.matchesPresetSnapshot());
    EXPECT_NEAR(fromNothing->presets.getPresetValue("jt_liquid"), 0.6f, 1e-4f)
        << "no file: the restored values";
    // With no file to read, the snapshot is rebuilt from the restored values themselves, so it
    // matches.
    EXPECT_TRUE(fromNothing->presets.matchesPresetSnapshot());
}

TEST_F(PresetTest, ProcessorDestroyedBeforeThePostedCallRuns)
{
    processor->presets.ensureFactoryPresets();
    ASSERT_TRUE(processor->presets.loadPreset(factoryFile("Stand Back"), true));
    const auto block = stateOf(*processor);

    // Each of three instances posts its rebuild and is destroyed before that call runs. The pump
    // afterwards must neither crash nor reach the fixture's processor.
    for (int i = 0; i < 3; ++i)
    {
        auto doomed = anotherProcessor();
        doomed->setStateInformation(block.getData(), static_cast<int>(block.getSize()));
        doomed.reset();
    }
    pumpMessages();

    // The processor that still exists is untouched by the calls meant for the others.
    EXPECT_EQ(processor->presets.getPresetName(), "Stand Back");
    EXPECT_TRUE(processor->presets.matchesPresetSnapshot());
}
