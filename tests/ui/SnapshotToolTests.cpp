/*
 * Runs the separately built jittle-snapshot executable as a child process and compares the PNG it
 * writes with the editor painted inside this test. The fixture inherits a temporary home, so the
 * tool and the test see the same preset folders. runTool puts the tool's path in front of the
 * arguments, and paintHere builds an editor on the test's processor, seeds its animation with the
 * tool's constant and ticks it, so the two pictures are expected to match pixel for pixel.
 * differingPixels counts the pixels that differ. The tests cover size per scale, presets by name
 * and by path, --set values, lightning, playing, frame sequences, refused arguments (exit 2) and
 * an unwritable output (exit 1).
 */
#include "EditorTestFixture.h"
#include "support/ToolProcess.h"

#include "support/ProcessorHarness.h"

namespace
{
// The snapshot tool is built beside the renderer.
juce::File snapshotTool()
{
    // JITTLE_RENDER_PATH comes from the build; the tool is the file of that name in the renderer's
    // folder.
    return juce::File(JITTLE_RENDER_PATH).getSiblingFile("jittle-snapshot");
}

using testing_support::toolLines;
using testing_support::ToolRun;

class SnapshotToolTest : public TemporaryHomeTest
{
protected:
    void SetUp() override
    {
        TemporaryHomeTest::SetUp(); // the tool inherits the temporary home, so its preset folders are the
                                    // test's
        if (HasFatalFailure())
            return;
        // A fatal failure here stops every test in the fixture when the tool has not been built.
        ASSERT_TRUE(snapshotTool().existsAsFile()) << "build the jittle-snapshot target first";
        // Every test writes here; a frame sequence writes numbered siblings such as editor-000.png
        // instead.
        picture = home.getChildFile("editor.png");
    }

    ToolRun runTool(const juce::StringArray& args)
    {
        juce::StringArray command{snapshotTool().getFullPathName()};
        command.addArray(args);
        return testing_support::runTool(command);
    }

    // The editor of this test's processor, painted in this process as the tool paints it: the
    // tool's fixed animation seed, then its ticks.
    juce::Image paintHere(int ticks = 0)
    {
        // A fresh editor on each call, destroyed after painting, so it shows the processor's
        // current parameters.
        JittleAudioProcessorEditor editor(*processor);
        // The seed and tick count must match the tool's, otherwise the animated parts differ and
        // exact comparisons fail.
        editor.seedAnimation(toolAnimationSeed);
        for (int i = 0; i < ticks; ++i)
            editor.tick();
        return testing_support::paintToImage(editor);
    }

    // Must stay equal to the seed the tool uses.
    static constexpr juce::int64 toolAnimationSeed = 20261213;

    static int differingPixels(const juce::Image& a, const juce::Image& b)
    {
        // Returning -1 for different sizes keeps a size mismatch from counting as zero
        // differences.
        if (a.getBounds() != b.getBounds())
            return -1;
        int count = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                count += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
        return count;
    }

    juce::File picture;
};

TEST_F(SnapshotToolTest, WritesThePictureAtTheScalesSize)
{
    struct Row
    {
        juce::StringArray args;
        int width, height;
    };
    // The scale multiplies the 558 by 708 default, rounded to the nearest pixel: 0.6 gives 334.8
    // and 424.8, so 335 by 425, and 1.3 gives 725.4 and 920.4, so 725 by 920.
    const Row rows[] = {{{}, 558, 708},
                        {{"--scale", "1.0"}, 558, 708},
                        {{"--scale", "0.6"}, 335, 425},
                        {{"--scale", "1.3"}, 725, 920}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.args.joinIntoString(" "));
        // Deleted first so that a file left by an earlier row cannot pass.
        picture.deleteFile();
        juce::StringArray args{picture.getFullPathName()};
        args.addArray(row.args);
        const auto run = runTool(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto image = juce::ImageFileFormat::loadFrom(picture);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), row.width);
        EXPECT_EQ(image.getHeight(), row.height);
    }
}

TEST_F(SnapshotToolTest, PresetAndValuesShowAsTheWindowWouldShowThem)
{
    const auto run = runTool({picture.getFullPathName(), "--preset", "Stand Back", "--set", "jt_gate=0.9",
                              "--set", "gain=-6", "--ticks", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Factory presets are written into the temporary home before "Stand Back" is loaded by name,
    // as the tool finds them there.
    processor->presets.ensureFactoryPresets();
    ASSERT_TRUE(processor->presets.loadPreset(factoryFile("Stand Back"), true));
    testing_support::setParameter(*processor, "jt_gate", 0.9f);
    testing_support::setParameter(*processor, "gain", -6.0f);
    // Three ticks, matching the tool's --ticks 3.
    const auto expected = paintHere(3);
    EXPECT_EQ(differingPixels(juce::ImageFileFormat::loadFrom(picture), expected), 0);

    // The plain window differs from it.
    testing_support::setParameter(*processor, "jt_gate", 0.0f);
    // Putting jt_gate back changes pixels, which shows the comparison notices the --set value.
    EXPECT_GT(differingPixels(juce::ImageFileFormat::loadFrom(picture), paintHere(3)), 0);
}

TEST_F(SnapshotToolTest, LoadsAPresetFileByPath)
{
    // The preset lies outside the preset folders, so the tool must read it from the given path.
    const auto file =
        writeText(home.getChildFile("elsewhere/Wonky.xml"),
                  presetText(param("jt_drive", "0.8") + param("st_rate", "6"), " presetName=\"Wonky\""));
    const auto run = runTool({picture.getFullPathName(), "--preset", file.getFullPathName()});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    ASSERT_TRUE(processor->presets.loadPreset(file, false));
    EXPECT_EQ(differingPixels(juce::ImageFileFormat::loadFrom(picture), paintHere()), 0);
}

TEST_F(SnapshotToolTest, LightningLightsTheBoltPill)
{
    ASSERT_EQ(runTool({picture.getFullPathName()}).exitCode, 0);
    const auto plain = juce::ImageFileFormat::loadFrom(picture);
    ASSERT_EQ(runTool({picture.getFullPathName(), "--lightning"}).exitCode, 0);
    const auto lit = juce::ImageFileFormat::loadFrom(picture);

    // The bolt pill: panel (14, 58) + (432, 10, 30, 20). Nothing else changes.
    const juce::Rectangle<int> boltPill(446, 68, 30, 20);
    // Pixels that differ between the two runs are counted inside and outside the pill; lightning
    // must change more than 20 inside and none outside.
    int inside = 0, outside = 0;
    for (int y = 0; y < plain.getHeight(); ++y)
        for (int x = 0; x < plain.getWidth(); ++x)
            if (plain.getPixelAt(x, y) != lit.getPixelAt(x, y))
                ++(boltPill.contains(x, y) ? inside : outside);
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(SnapshotToolTest, RefusesBadArgumentsWithOneLineAndExitCodeTwo)
{
    struct Row
    {
        juce::StringArray args;
        const char* named; // what the message must name
    };
    const juce::String out = picture.getFullPathName();
    const auto junk = writeText(home.getChildFile("junk.xml"), "not a preset").getFullPathName();
    // Scale 2 and 0.5 are refused while 0.6 and 1.3 are accepted above, and --play -1 and 601 are
    // refused as well; a second plain argument is refused as an extra output.
    const Row rows[] = {
        {{}, "OUTPUT"},
        {{out, "--scale", "2"}, "--scale"},
        {{out, "--scale", "0.5"}, "--scale"},
        {{out, "--scale", "big"}, "--scale"},
        {{out, "--scale"}, "--scale"},
        {{out, "--set", "no_such=1"}, "no_such"},
        {{out, "--set", "jt_gate=lots"}, "jt_gate"},
        {{out, "--set", "jt_gate"}, "jt_gate"},
        {{out, "--preset", "No Such Preset"}, "No Such Preset"},
        {{out, "--preset", junk}, "junk.xml"},
        {{out, "--ticks", "-1"}, "--ticks"},
        {{out, "--ticks", "2.5"}, "--ticks"},
        {{out, "--play", "-1"}, "--play"},
        {{out, "--play", "601"}, "--play"},
        {{out, "--play", "soon"}, "--play"},
        {{out, "--frames", "0"}, "--frames"},
        {{out, "--frames", "1.5"}, "--frames"},
        {{out, "--frames"}, "--frames"},
        {{out, "--shiny"}, "--shiny"},
        {{out, out + ".again"}, "again"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.args.joinIntoString(" "));
        picture.deleteFile();
        const auto run = runTool(row.args);
        EXPECT_EQ(run.exitCode, 2);
        const auto lines = toolLines(run.output);
        ASSERT_EQ(lines.size(), 1) << run.output;
        EXPECT_TRUE(lines[0].startsWith("jittle-snapshot: ")) << lines[0];
        EXPECT_TRUE(lines[0].contains(row.named)) << lines[0];
        // A refused run must not leave a picture behind.
        EXPECT_FALSE(picture.exists());
    }
}

TEST_F(SnapshotToolTest, PlayingShowsTheWindowReactingToTheEngineAndRepeatsExactly)
{
    // Every run shares these arguments and differs only in its output file and in --play against
    // --ticks.
    const juce::StringArray common{"--preset", "Stand Back", "--set",      "st_sketch=1",
                                   "--set",    "st_sk15=1",  "--lightning"};
    auto runWith = [&](const juce::File& file, const juce::StringArray& extra)
    {
        juce::StringArray args{file.getFullPathName()};
        args.addArray(common);
        args.addArray(extra);
        const auto run = runTool(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return juce::ImageFileFormat::loadFrom(file);
    };
    const auto played = runWith(picture, {"--play", "2"});
    const auto playedAgain = runWith(home.getChildFile("again.png"), {"--play", "2"});
    const auto stillTicks = runWith(home.getChildFile("still.png"), {"--ticks", "60"});
    ASSERT_TRUE(played.isValid() && playedAgain.isValid() && stillTicks.isValid());
    // Two runs with the same arguments must give identical pictures.
    EXPECT_EQ(differingPixels(played, playedAgain), 0) << "the same arguments give the same picture";

    // Two seconds of playing at 120 BPM puts the playhead on the pad's last sixteenth; the same
    // number of ticks without audio leaves the pad without one. The pad: panel (14, 58) +
    // (266, 263, 250, 250); its last slot lies in the rightmost sixteenth of it.
    const juce::Rectangle<int> pad(280, 321, 250, 250);
    // 280 + 250 * 15 / 16 - 4 = 280 + 234 - 4 = 510 in integer arithmetic, so pixels from x = 510
    // count as the last slot.
    const int lastSlotLeft = pad.getX() + pad.getWidth() * 15 / 16 - 4;
    int inLastSlot = 0, elsewhere = 0;
    for (int y = pad.getY(); y < pad.getBottom(); ++y)
        for (int x = pad.getX(); x < pad.getRight(); ++x)
            if (played.getPixelAt(x, y) != stillTicks.getPixelAt(x, y))
                ++(x >= lastSlotLeft ? inLastSlot : elsewhere);
    EXPECT_GT(inLastSlot, 8);
    // Outside the last slot, playing must look exactly like ticking without audio.
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(SnapshotToolTest, FramesAreNumberedPicturesOneTickApart)
{
    // Four frames after one second of playing, with the bolt lit.
    const auto run = runTool({picture.getFullPathName(), "--lightning", "--frames", "4", "--play", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(picture.exists()) << "a sequence writes only numbered frames";
    juce::Array<juce::Image> frames;
    for (const char* name : {"editor-000.png", "editor-001.png", "editor-002.png", "editor-003.png"})
    {
        const auto image = juce::ImageFileFormat::loadFrom(home.getChildFile(name));
        ASSERT_TRUE(image.isValid()) << name;
        frames.add(image);
    }
    // Exactly four frames: numbering stops at 003.
    EXPECT_FALSE(home.getChildFile("editor-004.png").exists());
    for (int i = 1; i < frames.size(); ++i)
        EXPECT_GT(differingPixels(frames[i - 1], frames[i]), 0) << "the mascot moves every tick";
}

TEST_F(SnapshotToolTest, AnUnwritableOutputExitsWithOne)
{
    // The parent folders do not exist; the arguments are valid, so the failure is exit 1 rather
    // than the refusal's 2.
    const auto missingFolder = home.getChildFile("no/such/folder/editor.png");
    const auto run = runTool({missingFolder.getFullPathName()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains("cannot write")) << run.output;
    EXPECT_FALSE(missingFolder.exists());
}
} // namespace
