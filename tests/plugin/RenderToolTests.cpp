/*
 * Runs the command-line renderer as a child process and checks the files, exit codes and messages
 * it produces. The first test rebuilds the tool's host model in process through the harness:
 * tempo, parameter sets, a change at a block boundary, fixed block size and appended tail. It then
 * demands sample-exact equality. The other tests cover output sample formats with mono input,
 * refusal of bad arguments with exit code 2, exit code 1 with no file left for I/O failures, the
 * parameter listing, and presets by name or path. For presets, the config folder is redirected
 * through environment variables that the child process inherits.
 */
#include "support/ProcessorHarness.h"
#include "support/RendererInput.h"
#include "support/ToolProcess.h"
#include "support/WavFiles.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

using namespace testing_support;

namespace
{
// Copies one channel into a vector so whole channels can be compared with EXPECT_EQ, which demands
// every float be identical; c must be a valid channel index.
std::vector<float> channel(const juce::AudioBuffer<float>& audio, int c)
{
    return {audio.getReadPointer(c), audio.getReadPointer(c) + audio.getNumSamples()};
}

using RenderToolTest = RendererInputTest<24000>;
} // namespace

TEST_F(RenderToolTest, RendersExactlyAsTheProcessorDoesInAHost)
{
    const auto output = folder.getChildFile("out.wav");
    const auto trace = folder.getChildFile("trace.txt");
    // The two --set values apply before rendering, --at 0.25 changes jt_half mid-file, and --ppq 2
    // matches the 2.0 passed to renderThrough below; without these matching, the in-process render
    // would differ.
    auto run = runRenderer({input.getFullPathName(),
                            output.getFullPathName(),
                            "--set",
                            "jt_repeat=1",
                            "--set",
                            "st_rate=2",
                            "--at",
                            "0.25",
                            "jt_half=0.5",
                            "--bpm",
                            "100",
                            "--ppq",
                            "2",
                            "--block",
                            "300",
                            "--tail",
                            "0.1",
                            "--trace",
                            trace.getFullPathName(),
                            "--quiet"});
    // The tool's own output is streamed on failure so a broken run shows why.
    ASSERT_EQ(run.exitCode, 0) << run.output;

    double rate = 0.0;
    const auto rendered = readWav(output, &rate);
    EXPECT_EQ(rate, 48000.0);
    ASSERT_EQ(rendered.getNumChannels(), 2);
    // The 0.1 s tail at 48000 Hz is 4800 samples, so the file is the 24000 input samples plus
    // 4800.
    ASSERT_EQ(rendered.getNumSamples(), 24000 + 4800);

    // The same host model in process: blocks of 300, the change at the first block starting at or
    // after 0.25 s (sample 12000 -> the block at 12000), silence appended for the tail.
    PreparedProcessor p(48000.0, 300);
    p.playHead.bpm = 100.0;
    setParameter(*p, "jt_repeat", 1.0f);
    setParameter(*p, "st_rate", 2.0f);
    auto left = sine(24000, 48000.0, 110.0, 0.5f);
    auto right = sine(24000, 48000.0, 165.0, 0.5f);
    // Zero-padding both channels to 28800 models the silence the tool appends for the tail, so the
    // processor runs over the tail exactly as the tool does.
    left.resize(28800, 0.0f);
    right.resize(28800, 0.0f);
    // 0.25 s at 48000 Hz is sample 12000, which is exactly the start of block 40 of 300 samples,
    // so the split falls on a block boundary.
    std::vector<float> firstL(left.begin(), left.begin() + 12000),
        firstR(right.begin(), right.begin() + 12000);
    std::vector<float> restL(left.begin() + 12000, left.end()), restR(right.begin() + 12000, right.end());
    auto a = renderThrough(*p, firstL, firstR, 300, &p.playHead, 48000.0, 2.0);
    // Set between the two runs, so the change takes effect with the block starting at sample
    // 12000, as the tool applies it.
    setParameter(*p, "jt_half", 0.5f);
    // Passes 12000, the sample where the first part ended, as the second run's starting point,
    // keeping the play position continuous across the split.
    auto b = renderThrough(*p, restL, restR, 300, &p.playHead, 48000.0, 2.0, 12000);
    a.left.insert(a.left.end(), b.left.begin(), b.left.end());
    a.right.insert(a.right.end(), b.right.begin(), b.right.end());
    EXPECT_EQ(channel(rendered, 0), a.left);
    EXPECT_EQ(channel(rendered, 1), a.right);

    juce::StringArray lines;
    // Trimming drops the trailing newline so no empty last line is counted.
    lines.addLines(trace.loadFileAsString().trim());
    // 28800 / 300 = 96, so the trace holds one line per block.
    EXPECT_EQ(lines.size(), 96); // 28800 samples in blocks of 300
    // The second line leading with 300 fits each line starting with its block's first sample; the
    // first line must have exactly four space-separated fields.
    EXPECT_TRUE(lines[1].startsWith("300 "));
    EXPECT_EQ(juce::StringArray::fromTokens(lines[0], " ", "").size(), 4);
}

TEST_F(RenderToolTest, SampleFormatsAndMonoInput)
{
    // A 16-bit, 44.1 kHz mono file is the input, so the output must keep one channel and that rate
    // rather than taking 48 kHz or stereo.
    juce::AudioBuffer<float> mono(1, 4800);
    const auto s = sine(4800, 44100.0, 300.0, 0.5f);
    mono.copyFrom(0, 0, s.data(), 4800);
    const auto monoIn = folder.getChildFile("mono16.wav");
    ASSERT_TRUE(writeWav(monoIn, mono, 44100.0, 16));
    for (const char* format : {"s16", "s24", "f32"})
    {
        const auto out = folder.getChildFile(juce::String("mono-") + format + ".wav");
        auto run =
            runRenderer({monoIn.getFullPathName(), out.getFullPathName(), "--format", format, "--quiet"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader(
            wav.createReaderFor(new juce::FileInputStream(out), true));
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->numChannels, 1u);
        EXPECT_EQ(reader->sampleRate, 44100.0);
        // Expected depth: "s16" has trailing value 16, giving 16; "s24" gives 24; "f32" is
        // neither, giving 32.
        EXPECT_EQ(int(reader->bitsPerSample), juce::String(format).getTrailingIntValue() == 16
                                                  ? 16
                                                  : (juce::String(format) == "s24" ? 24 : 32));
        // No --tail is given, so the output is as long as the input.
        EXPECT_EQ(reader->lengthInSamples, 4800);
    }
}

// Every case must exit with 2 and end its output with a line carrying the tool's prefix, without
// creating the output file. A nonexistent input path counts as a bad argument (exit 2), unlike an
// unreadable one (exit 1 below). So does a lone positional argument.
TEST_F(RenderToolTest, BadArgumentsAreRefusedWithOneLineAndExitTwo)
{
    const auto out = folder.getChildFile("never.wav").getFullPathName();
    const auto in = input.getFullPathName();
    const std::vector<juce::StringArray> cases{
        {in, out, "--bogus"},
        {in, out, "--set", "jt_nothing=1"},
        {in, out, "--set", "jt_repeat=lots"},
        {in, out, "--set", "jt_repeat"},
        {in, out, "--at", "soon", "jt_repeat=1"},
        {in, out, "--at", "1", "mix=x"},
        {in, out, "--bpm", "fast"},
        {in, out, "--block", "0"},
        {in, out, "--block", "12.5"},
        {in, out, "--format", "mp3"},
        {in, out, "--tail"},
        {folder.getChildFile("missing.wav").getFullPathName(), out},
        {in},
    };
    for (const auto& args : cases)
    {
        auto run = runRenderer(args);
        EXPECT_EQ(run.exitCode, 2) << args.joinIntoString(" ");
        // Only the last line is checked because other output, such as a framework banner, may
        // precede it; trimming stops a trailing newline from making that line empty.
        const auto lines = juce::StringArray::fromLines(run.output.trim());
        ASSERT_GE(lines.size(), 1);
        EXPECT_TRUE(lines[lines.size() - 1].startsWith("jittle-render: ")) << run.output;
        // Checked after each case, since all cases share the same output name.
        EXPECT_FALSE(folder.getChildFile("never.wav").exists());
    }
}

TEST_F(RenderToolTest, UnreadableInputOrUnwritableOutputExitsOneAndLeavesNoFile)
{
    const auto notAudio = folder.getChildFile("text.wav");
    // A file with a .wav name but text content, which the tool must fail to read.
    notAudio.replaceWithText("this is not a wave file");
    const auto out = folder.getChildFile("out.wav");
    auto run = runRenderer({notAudio.getFullPathName(), out.getFullPathName(), "--quiet"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_FALSE(out.exists());

    // The output's parent folder does not exist, so the file cannot be created.
    const auto inMissingFolder = folder.getChildFile("no-such-folder").getChildFile("out.wav");
    run = runRenderer({input.getFullPathName(), inMissingFolder.getFullPathName(), "--quiet"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_FALSE(inMissingFolder.exists());

    // An existing output that cannot be replaced keeps its content, and nothing is left beside it.
    const auto locked = folder.getChildFile("locked");
    locked.createDirectory();
    const auto kept = locked.getChildFile("kept.wav");
    kept.replaceWithText("previous render");
    // A read-only folder blocks both replacing kept.wav and creating a temporary file next to it.
    locked.setReadOnly(true);
    run = runRenderer({input.getFullPathName(), kept.getFullPathName(), "--quiet"});
    // Permissions are restored before any assertion so the fixture can still remove the folder.
    locked.setReadOnly(false);
    if (geteuid() != 0) // root ignores folder permissions
    {
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_EQ(kept.loadFileAsString(), "previous render");
        // Exactly one entry, kept.wav itself, so no partial or temporary output remains.
        EXPECT_EQ(locked.getNumberOfChildFiles(
                      juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
                  1);
    }
}

TEST_F(RenderToolTest, ListsEveryParameter)
{
    // Listing needs no input or output path.
    auto run = runRenderer({"--list-params"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains("st_rate"));
    EXPECT_TRUE(run.output.contains("bypass"));
    EXPECT_TRUE(run.output.contains("1/16"));
    int lines = 0;
    // Only lines holding a tab are parameter entries, so any other output is not counted; 35 such
    // lines are expected.
    for (const auto& line : juce::StringArray::fromLines(run.output))
        lines += line.containsChar('\t') ? 1 : 0;
    EXPECT_EQ(lines, 35);
}

TEST_F(RenderToolTest, FactoryPresetsByNameAndPresetFilesByPath)
{
    // Preset folders live under the user's config folder: point it at this test's folder.
    const auto config = folder.getChildFile("config");
    config.createDirectory();
    // HOME is saved to be restored at the end; XDG_CONFIG_HOME is simply unset there.
    const juce::String savedHome = juce::SystemStats::getEnvironmentVariable("HOME", {});
    // Both variables are set because the config folder may be resolved from either, and the
    // renderer child process inherits them.
    setenv("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
    setenv("HOME", config.getFullPathName().toRawUTF8(), 1);
    // A processor built after the environment change resolves the factory folder under config; the
    // assertion keeps the test out of the real user's folders.
    const auto factoryFolder = JittleAudioProcessor().presets.getFactoryFolder();
    ASSERT_TRUE(factoryFolder.isAChildOf(config));

    const auto byName = folder.getChildFile("stand-back.wav");
    auto run =
        runRenderer({input.getFullPathName(), byName.getFullPathName(), "--preset", "Stand Back", "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Rendering by name leaves the factory preset's file in the factory folder, which the next
    // step loads by path.
    EXPECT_TRUE(factoryFolder.getChildFile("Stand Back.xml").existsAsFile());

    // The same preset loaded from its file renders the same audio; --set applies after it.
    const auto presetFile = factoryFolder.getChildFile("Stand Back.xml");
    const auto byFile = folder.getChildFile("by-file.wav");
    run = runRenderer({input.getFullPathName(), byFile.getFullPathName(), "--preset",
                       presetFile.getFullPathName(), "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(channel(readWav(byName), 0), channel(readWav(byFile), 0));
    const auto dry = folder.getChildFile("dry.wav");
    run = runRenderer({input.getFullPathName(), dry.getFullPathName(), "--preset", "Stand Back", "--set",
                       "mix=0", "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // With mix=0 after the preset, the output differs from the preset alone, which shows --set
    // applies after the preset is loaded.
    EXPECT_NE(channel(readWav(dry), 0), channel(readWav(byName), 0));

    run = runRenderer({"--list-presets"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains("Stand Back"));

    // User presets follow the factory list, sorted by file name as the editor's menu lists them.
    const auto userFolder = factoryFolder.getSiblingFile("User");
    // Written as "b" then "A", so the listing cannot simply follow creation order.
    for (const auto* name : {"b", "A"})
        userFolder.getChildFile(juce::String(name) + ".xml")
            .replaceWithText("<JittleState><PARAM id=\"jt_gate\" value=\"0.5\"/></JittleState>");
    run = runRenderer({"--list-presets"});
    EXPECT_EQ(run.exitCode, 0);
    juce::StringArray lines; // the listing's own lines; a debug build of the framework adds a banner
    for (const auto& line : juce::StringArray::fromLines(run.output))
        if (line.containsChar('\t'))
            lines.add(line);
    // Factory entries fill indices 0 to 13, and the two user entries come after them, so at least
    // 16 lines.
    ASSERT_GE(lines.size(), 16);
    // Factory lines have two tab-separated fields; user lines add the file's full path as a third.
    EXPECT_EQ(lines[0], "factory\tInit");
    EXPECT_EQ(lines[13], "factory\tStand Back");
    EXPECT_EQ(lines[lines.size() - 2], "user\tA\t" + userFolder.getChildFile("A.xml").getFullPathName());
    EXPECT_EQ(lines[lines.size() - 1], "user\tb\t" + userFolder.getChildFile("b.xml").getFullPathName());

    const auto notPreset = folder.getChildFile("not-a-preset.xml");
    notPreset.replaceWithText("<Something/>");
    // An unknown name and an XML file without a preset root must each exit 2, name the argument in
    // the message and write no output.
    for (const auto& bad : {juce::String("No Such Preset"), notPreset.getFullPathName()})
    {
        run = runRenderer({input.getFullPathName(), folder.getChildFile("x.wav").getFullPathName(),
                           "--preset", bad, "--quiet"});
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_TRUE(run.output.contains(bad)) << run.output;
        EXPECT_FALSE(folder.getChildFile("x.wav").exists());
    }
    // The environment is reset so later tests in this process do not see the test folder as the
    // config folder.
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", savedHome.toRawUTF8(), 1);
}
