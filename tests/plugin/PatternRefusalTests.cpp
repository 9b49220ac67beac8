/*
 * Runs the jittle-pattern tool with arguments it must refuse and checks each refusal: exit code 2,
 * one line of output, the expected message, and a work folder left exactly as it was. Each test
 * gets a fresh temporary home holding a small WAV input, whose bytes are kept so any rewrite can
 * be detected. The first test pairs every refused tempo, position or walk size with cases just
 * inside the limits, which must draw a picture. The second sets up links, FIFOs, folders and
 * device nodes that would be overwritten or would hang, then checks that each one survives.
 */
#include "presets/PresetTestSupport.h"
#include "support/ToolRefusals.h"
#include "support/WavFiles.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testing_support;

// jittle-pattern refuses, at once and with one line, what would make it run for minutes or destroy a
// file: tempos and positions out of bounds, walks past its limits, and the files jittle-render refuses.
namespace
{
// The tool is looked for beside the jittle-render binary, so both targets must be built into the
// same folder.
juce::File patternTool()
{
    return juce::File(JITTLE_RENDER_PATH).getSiblingFile("jittle-pattern");
}

// Killed after 30 s: a walk that would run on fails as a hang.
ToolRun runPattern(const juce::StringArray& args)
{
    juce::StringArray command{patternTool().getFullPathName()};
    command.addArray(args);
    return runToolWithin(command);
}

// Fixture giving each test a work folder with in.wav: 4800 samples (0.1 s at 48000 Hz) of two
// sines, 16-bit. Its bytes are captured in inputBytes for expectInputUntouched.
class PatternRefusalTest : public TemporaryHomeTest
{
protected:
    juce::File folder, input;
    juce::MemoryBlock inputBytes;

    void SetUp() override
    {
        TemporaryHomeTest::SetUp();
        // A fatal failure in the base SetUp leaves no usable home, so nothing more is set up.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(patternTool().existsAsFile()) << "build the jittle-pattern target first";
        folder = home.getChildFile("work");
        ASSERT_TRUE(folder.createDirectory());
        input = folder.getChildFile("in.wav");
        ASSERT_TRUE(writeWav(input, sines(4800, 48000.0, {220.0, 330.0}, 0.5f), 48000.0, 16));
        ASSERT_TRUE(input.loadFileAsData(inputBytes));
    }

    juce::String path(const char* name) const { return folder.getChildFile(name).getFullPathName(); }

    // Compares the file's bytes now with those read in SetUp. A failing ASSERT here returns only
    // from this helper, and the calling test goes on.
    void expectInputUntouched() const
    {
        juce::MemoryBlock now;
        ASSERT_TRUE(input.loadFileAsData(now));
        EXPECT_TRUE(now == inputBytes) << "the input changed";
    }
};
} // namespace

TEST_F(PatternRefusalTest, WalksBeyondItsBoundsAreRefusedAtOnceAndThoseWithinThemRun)
{
    // At 768000 Hz a timeline holds sixteen times as many samples as at 48000 Hz, so few bars
    // reach the sample limits. The 4096-sample file only needs to be readable.
    const auto fast = folder.getChildFile("768k.wav");
    ASSERT_TRUE(writeWav(fast, sines(4096, 768000.0, {1000.0}, 0.5f), 768000.0, 16));
    const auto png = path("pattern.png");
    const juce::String in768 = fast.getFullPathName();

    struct Case
    {
        juce::StringArray args;
        juce::String problem; // empty: the pattern is drawn
    };
    // The numbers follow from 4 quarters per bar. For 64 bars at 30 BPM that is 256 quarters of 2
    // s, 512 s: 393216000 samples at 768000 Hz, or 24576000 at 48000 Hz. Ten seeds make 245760000,
    // under 268435456, while 256 seeds pass it. Blocks of 6 make 4096000, under 4194304. The
    // 98304000 in the third-from-bottom refusal is half of 393216000, i.e. the same 256 quarters
    // at 120 BPM.
    const std::vector<Case> cases{
        {{png, "--bpm", "1e-9"}, "--bpm takes a tempo from 30 to 300, the tempos Jittle follows; got '1e-9'"},
        {{png, "--bpm", "1e-6"}, "--bpm takes a tempo from 30 to 300"},
        {{png, "--bpm", "0.001"}, "--bpm takes a tempo from 30 to 300"},
        {{png, "--bpm", "29.99"}, "--bpm takes a tempo from 30 to 300"},
        {{png, "--bpm", "300.01"}, "--bpm takes a tempo from 30 to 300"},
        {{png, "--bpm", "1e300"}, "--bpm takes a tempo from 30 to 300"},
        {{png, "--ppq", "1e300"}, "--ppq takes a song position from -1e9 to 1e9 quarter notes, got '1e300'"},
        {{png, "--ppq", "-1e300"}, "--ppq takes a song position from -1e9 to 1e9 quarter notes"},
        {{png, "--ppq", "1.000001e9"}, "--ppq takes a song position from -1e9 to 1e9 quarter notes"},
        {{png, "--input", in768, "--bars", "64", "--block", "1"},
         "too long a timeline for --input: 98304000 samples at 768000 Hz, more than 33554432"},
        {{"--text", "--input", in768, "--bars", "64", "--bpm", "30"},
         "too long a timeline for --input: 393216000 samples at 768000 Hz"},
        {{png, "--seeds", "1-256", "--bars", "64", "--bpm", "30"},
         "too long a walk: 256 x 24576000 samples at 48000 Hz, more than 268435456 samples in all"},
        {{png, "--bars", "64", "--bpm", "30", "--block", "1"},
         "too many host blocks: 24576000 in all (--block 1), more than 4194304"},
        {{png, "--bpm", "30", "--bars", "1"}, ""},
        {{png, "--bpm", "300"}, ""},
        {{png, "--ppq", "-1e9", "--bars", "1"}, ""},
        {{png, "--ppq", "1e9", "--bars", "1"}, ""},
        {{png, "--seeds", "1-10", "--bars", "64", "--bpm", "30"}, ""}, // 245,760,000 samples
        {{png, "--bars", "64", "--bpm", "30", "--block", "6"}, ""},    // 4,096,000 blocks
        {{png, "--input", in768, "--block", "3"}, ""}, // 2,048,000 blocks, walked and rendered
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args.joinIntoString(" "));
        // The listing is taken before every run, so any file a run leaves behind, such as a partly
        // written picture, shows as a difference below.
        const auto before = folderListing(folder);
        const auto run = runPattern(c.args);
        if (c.problem.isEmpty())
        {
            EXPECT_EQ(run.exitCode, 0) << run.output;
            EXPECT_TRUE(juce::File(png).existsAsFile());
            // Removing the drawn picture brings the folder back to its listing from before the
            // run, for the check below and the next case.
            juce::File(png).deleteFile();
        }
        else
            expectOneLineRefusal(run, "jittle-pattern", 2, c.problem);
        EXPECT_EQ(folderListing(folder), before);
    }
}

TEST_F(PatternRefusalTest, FilesItWouldDestroyOrHangOnAreRefusedBeforeAnythingIsWritten)
{
    const auto in = input.getFullPathName();
    juce::String device;
    // The ASSERT inside this lambda returns only from the lambda, so a failed symlink shows up as
    // a failure and the case still runs.
    const auto link = [&](const char* name, const juce::String& target)
    { ASSERT_EQ(symlink(target.toRawUTF8(), path(name).toRawUTF8()), 0); };

    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        std::function<juce::StringArray()> args;
        juce::String problem;
    };
    // Order matters: the "sub" folder made in the second case is the input of the last case, and
    // the fifo.wav made in one case is reused by the next.
    const std::vector<Case> cases{
        {"the picture is the input", [] {},
         [&] {
             return juce::StringArray{in, "--input", in};
         },
         "output would overwrite the input: " + in},
        {"the picture reaches the input through ..", [&] { folder.getChildFile("sub").createDirectory(); },
         [&] {
             return juce::StringArray{path("sub") + "/../in.wav", "--input", in};
         },
         "output would overwrite the input"},
        {"the picture is a symbolic link to the input", [&] { link("alias.png", in); },
         [&] {
             return juce::StringArray{path("alias.png"), "--input", in};
         },
         "output would overwrite the input"},
        {"the picture is a hard link to the input",
         [&] { ASSERT_EQ(::link(in.toRawUTF8(), path("hard.png").toRawUTF8()), 0); },
         [&] {
             return juce::StringArray{path("hard.png"), "--input", in};
         },
         "output would overwrite the input"},
        {"the picture is a device node", [&] { device = makeDeviceNode(folder); },
         [&] {
             // makeDeviceNode can return an empty path. The case then yields no arguments and is
             // skipped in the loop.
             return device.isEmpty() ? juce::StringArray{} : juce::StringArray{device, "--seeds", "1-2"};
         },
         "output exists and is not a regular file"},
        {"the picture is an empty folder", [&] { folder.getChildFile("folder.png").createDirectory(); },
         [&] { return juce::StringArray{path("folder.png")}; }, "output exists and is not a regular file: "},
        {"the picture is a FIFO", [&] { ASSERT_EQ(mkfifo(path("fifo.png").toRawUTF8(), 0600), 0); },
         [&] { return juce::StringArray{path("fifo.png")}; }, "output exists and is not a regular file"},
        {"the input is a FIFO", [&] { ASSERT_EQ(mkfifo(path("fifo.wav").toRawUTF8(), 0600), 0); },
         [&] {
             return juce::StringArray{path("out.png"), "--input", path("fifo.wav")};
         },
         "input is not a regular file: "},
        {"the input is a FIFO, printing text", [] {},
         [&] {
             return juce::StringArray{"--text", "--input", path("fifo.wav")};
         },
         "input is not a regular file"},
        {"the input is a device node", [] {},
         [&] {
             return juce::StringArray{path("out.png"), "--input", "/dev/zero"};
         },
         "input is not a regular file: /dev/zero"},
        {"the input is a folder", [] {},
         [&] {
             return juce::StringArray{path("out.png"), "--input", path("sub")};
         },
         "input file not found"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // prepare runs before the listing, so the links, FIFOs and folders it makes are part of
        // what must stay unchanged.
        c.prepare();
        const auto before = folderListing(folder);
        const auto args = c.args();
        if (args.isEmpty())
            continue; // no device node can be made safely here
        expectOneLineRefusal(runPattern(args), "jittle-pattern", 2, c.problem);
        expectInputUntouched();
        EXPECT_EQ(folderListing(folder), before);
    }
    // After every refusal the special files are still what they were made as; none was replaced by
    // a regular file.
    if (device.isNotEmpty())
    {
        EXPECT_TRUE(isCharacterDevice(device));
    }
    EXPECT_TRUE(folder.getChildFile("folder.png").isDirectory());
    EXPECT_TRUE(isFifo(path("fifo.png")));
    EXPECT_TRUE(isFifo(path("fifo.wav")));
}
