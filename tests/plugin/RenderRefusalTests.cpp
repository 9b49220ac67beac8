/*
 * Runs the jittle-render tool as a child process against files built in a temporary folder, and
 * checks that it refuses bad inputs, outputs and arguments with a one-line message and a given
 * exit code while leaving the folder as it found it. RenderRefusalTest::SetUp writes a stereo
 * 16-bit WAV input and keeps its bytes, so expectInputUntouched can compare them after a run;
 * TearDown removes the folder. buildWav and buildAiff forge headers whose claimed data size, rate,
 * channel count and format can disagree with the bytes actually appended. Most tests snapshot
 * listing() before a run and compare it afterwards, so any stray output or leftover temporary file
 * fails the test.
 */
#include "support/ToolRefusals.h"
#include "support/WavFiles.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <unistd.h>

#include <functional>

using namespace testing_support;

namespace
{
// Runs the renderer, killing it if it has not ended within the time.
ToolRun runRendererWithin(const juce::StringArray& args, int milliseconds = 30000)
{
    // The renderer's path comes first; runToolWithin does the launching and enforces the time
    // limit.
    juce::StringArray command{JITTLE_RENDER_PATH};
    command.addArray(args);
    return runToolWithin(command, milliseconds);
}

// Fixes the tool name so each case only gives the exit code and the expected problem text.
void expectOneLineRefusal(const ToolRun& run, int exitCode, const juce::String& problem)
{
    testing_support::expectOneLineRefusal(run, "jittle-render", exitCode, problem);
}

// The header fields a forged WAV file is built from; data holds the bytes actually present,
// claimedDataBytes what the header says (in the data chunk, or in ds64 for an RF64 file).
struct WavHeader
{
    // WAV format tag: 1 is integer PCM and 3 is IEEE float.
    int formatTag = 1;
    int channels = 1;
    juce::uint32 sampleRate = 48000;
    int bitsPerSample = 16;
    // Zero by default, so every case sets it explicitly.
    juce::uint64 claimedDataBytes = 0;
    // When set, the file starts with RF64 and the 32-bit sizes are replaced by a ds64 chunk.
    bool rf64 = false;
};

juce::MemoryBlock buildWav(const WavHeader& header, const juce::MemoryBlock& data)
{
    juce::MemoryOutputStream out;
    // Bytes per frame, for example 2 channels × 16 bits / 8 = 4; it is 0 for 4-bit mono.
    const int blockAlign = header.channels * header.bitsPerSample / 8;
    const bool claimInDs64 = header.rf64;
    out.write(header.rf64 ? "RF64" : "RIFF", 4);
    // The RIFF size is 36 + data bytes (4 for WAVE, 24 for the fmt chunk, 8 for the data chunk
    // header), clamped to 32 bits; RF64 writes 0xFFFFFFFF so readers take the ds64 sizes instead.
    out.writeInt(header.rf64 ? -1 : int(juce::jmin<juce::uint64>(0xffffffffu, 36 + header.claimedDataBytes)));
    out.write("WAVE", 4);
    if (header.rf64)
    {
        out.write("ds64", 4);
        // 28 bytes: three 64-bit sizes followed by a 32-bit table count of zero.
        out.writeInt(28);
        // The RF64 size adds the 36 bytes of the ds64 chunk itself (8 header + 28 body) to the
        // usual 36.
        out.writeInt64(juce::int64(36 + 36 + header.claimedDataBytes));
        out.writeInt64(juce::int64(header.claimedDataBytes));
        // The frame count is the claim divided by the frame size, guarded for a zero blockAlign
        // such as 4-bit mono.
        out.writeInt64(blockAlign > 0 ? juce::int64(header.claimedDataBytes / juce::uint64(blockAlign)) : 0);
        out.writeInt(0);
    }
    out.write("fmt ", 4);
    out.writeInt(16);
    out.writeShort(short(header.formatTag));
    out.writeShort(short(header.channels));
    out.writeInt(int(header.sampleRate));
    // Byte rate, which is the sample rate × blockAlign.
    out.writeInt(int(header.sampleRate * juce::uint32(blockAlign)));
    out.writeShort(short(blockAlign));
    out.writeShort(short(header.bitsPerSample));
    out.write("data", 4);
    // RF64 puts 0xFFFFFFFF here; otherwise the low 32 bits of the claim are written.
    out.writeInt(claimInDs64 ? -1 : int(juce::uint32(header.claimedDataBytes)));
    // The bytes actually present are appended whatever the header claims; that disagreement is
    // what the tests forge.
    out.write(data.getData(), data.getSize());
    return out.getMemoryBlock();
}

// The same fields as an AIFF file (big-endian, the rate as an 80-bit extended float); the claim
// goes into both COMM's frame count and SSND's length.
juce::MemoryBlock buildAiff(const WavHeader& header, const juce::MemoryBlock& data)
{
    juce::MemoryOutputStream out;
    const int frameBytes = header.channels * header.bitsPerSample / 8;
    out.write("FORM", 4);
    // Unlike the claim fields, the FORM size counts the real data: 4 for AIFF, 26 for COMM (8
    // header + 18 body) and 16 for the SSND header with its offset and block size, plus the bytes
    // present.
    out.writeIntBigEndian(int(4 + 26 + 16 + data.getSize()));
    out.write("AIFF", 4);
    out.write("COMM", 4);
    out.writeIntBigEndian(18);
    out.writeShortBigEndian(short(header.channels));
    // The claim turned into frames; 256 MiB of stereo 16-bit gives 268435456 / 4 = 67108864.
    out.writeIntBigEndian(int(header.claimedDataBytes / juce::uint64(frameBytes)));
    out.writeShortBigEndian(short(header.bitsPerSample));
    // The exponent is the index of the rate's highest set bit; for 48000 it is 15, since 32768 ≤
    // 48000 < 65536.
    int exponent = 0;
    while ((juce::uint64(header.sampleRate) >> (exponent + 1)) != 0)
        ++exponent;
    // Biased by 16383, so 48000 gives 16398.
    out.writeShortBigEndian(short(16383 + exponent));
    // The mantissa holds the rate shifted so its top bit sits at bit 63, with the integer bit
    // explicit; 48000 is shifted left by 48.
    out.writeInt64BigEndian(juce::int64(juce::uint64(header.sampleRate) << (63 - exponent)));
    out.write("SSND", 4);
    // SSND's length counts the 8 bytes of offset and block size plus the claimed data.
    out.writeIntBigEndian(int(8 + header.claimedDataBytes));
    out.writeIntBigEndian(0); // offset
    out.writeIntBigEndian(0); // block size
    out.write(data.getData(), data.getSize());
    return out.getMemoryBlock();
}

juce::MemoryBlock zeros(size_t bytes)
{
    // The second argument zero-fills the block.
    return juce::MemoryBlock(bytes, true);
}

juce::MemoryBlock float64Samples(const std::vector<double>& samples)
{
    // Each double is written in the stream's little-endian byte order, as a WAV data chunk stores
    // it.
    juce::MemoryOutputStream out;
    for (double s : samples)
        out.writeDouble(s);
    return out.getMemoryBlock();
}

std::vector<float> channel(const juce::AudioBuffer<float>& audio, int c)
{
    // A missing channel yields an empty vector, so comparing against expected samples fails
    // instead of reading out of range.
    if (c >= audio.getNumChannels())
        return {};
    return {audio.getReadPointer(c), audio.getReadPointer(c) + audio.getNumSamples()};
}

class RenderRefusalTest : public ::testing::Test
{
protected:
    juce::TemporaryFile folderName;
    juce::File folder;
    juce::File input;
    juce::MemoryBlock inputBytes;

    void SetUp() override
    {
        folder = folderName.getFile();
        ASSERT_TRUE(folder.createDirectory());
        input = folder.getChildFile("in.wav");
        std::vector<double> ramp;
        // A sawtooth repeating every 200 samples in steps of 1/400, from -0.25 up to 0.2475.
        for (int i = 0; i < 2400; ++i)
            ramp.push_back((i % 200) / 400.0 - 0.25);
        // 16-bit PCM: a ramp of small integers, stereo.
        juce::MemoryOutputStream pcm;
        for (double s : ramp)
        {
            // The right channel is the left negated; 2400 frames × 2 channels × 2 bytes gives 9600
            // data bytes.
            pcm.writeShort(short(s * 32767.0));
            pcm.writeShort(short(-s * 32767.0));
        }
        const auto bytes = pcm.getMemoryBlock();
        WavHeader header;
        header.channels = 2;
        header.claimedDataBytes = bytes.getSize();
        writeFile(input, buildWav(header, bytes));
        // Kept so any change to the input during a run can be detected.
        input.loadFileAsData(inputBytes);
    }

    void TearDown() override { folder.deleteRecursively(); }

    static void writeFile(const juce::File& file, const juce::MemoryBlock& bytes)
    {
        ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
    }

    // Every name in the folder, hidden ones (a temporary file left behind) included.
    juce::StringArray listing() const { return folderListing(folder); }

    void expectInputUntouched() const
    {
        juce::MemoryBlock now;
        ASSERT_TRUE(input.loadFileAsData(now));
        EXPECT_TRUE(now == inputBytes) << "the input changed";
    }
};
} // namespace

TEST_F(RenderRefusalTest, OutputsThatWouldDestroyAFileAreRefusedBeforeAnythingIsWritten)
{
    const auto in = input.getFullPathName();
    juce::String device;
    // Lambdas are used so the paths and the device name are read when a case runs, after its
    // prepare step has made them.
    const auto path = [this](const char* name) { return folder.getChildFile(name).getFullPathName(); };
    const auto link = [&](const char* name, const juce::String& target)
    { ASSERT_EQ(symlink(target.toRawUTF8(), path(name).toRawUTF8()), 0); };

    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        std::function<juce::StringArray()> args;
        const char* problem;
    };
    const std::vector<Case> cases{
        {"output is the input", [] {},
         [&] {
             return juce::StringArray{in, in};
         },
         "output would overwrite the input"},
        {"output reaches the input through ..", [&] { folder.getChildFile("sub").createDirectory(); },
         [&] {
             return juce::StringArray{in, path("sub") + "/../in.wav"};
         },
         "output would overwrite the input"},
        {"output is a symbolic link to the input", [&] { link("alias.wav", in); },
         [&] {
             return juce::StringArray{in, path("alias.wav")};
         },
         "output would overwrite the input"},
        {"output is a hard link to the input",
         [&] { ASSERT_EQ(::link(in.toRawUTF8(), path("hard.wav").toRawUTF8()), 0); },
         [&] {
             return juce::StringArray{in, path("hard.wav")};
         },
         "output would overwrite the input"},
        {"trace is the input", [] {},
         [&] {
             return juce::StringArray{in, path("out.wav"), "--trace", in};
         },
         "trace would overwrite the input"},
        {"trace is a symbolic link to the input", [&] { link("alias.txt", in); },
         [&] {
             return juce::StringArray{in, path("out.wav"), "--trace", path("alias.txt")};
         },
         "trace would overwrite the input"},
        {"trace is the output (neither exists)", [&] { folder.getChildFile("sub").createDirectory(); },
         [&] {
             return juce::StringArray{in, path("out.wav"), "--trace", path("sub") + "/../out.wav"};
         },
         "trace and output are the same file"},
        {"trace is a hard link to an existing output",
         [&]
         {
             folder.getChildFile("old.wav").replaceWithText("earlier render");
             ASSERT_EQ(::link(path("old.wav").toRawUTF8(), path("old.txt").toRawUTF8()), 0);
         },
         [&] {
             return juce::StringArray{in, path("old.wav"), "--trace", path("old.txt")};
         },
         "trace and output are the same file"},
        {"output is a folder", [&] { folder.getChildFile("folder.wav").createDirectory(); },
         [&] {
             return juce::StringArray{in, path("folder.wav")};
         },
         "output exists and is not a regular file"},
        {"output is a FIFO", [&] { ASSERT_EQ(mkfifo(path("fifo.wav").toRawUTF8(), 0600), 0); },
         [&] {
             return juce::StringArray{in, path("fifo.wav")};
         },
         "output exists and is not a regular file"},
        {"output is a device node", [&] { device = makeDeviceNode(folder); },
         [&] {
             // makeDeviceNode leaves the name empty when it cannot make one, and the empty
             // argument list makes the loop skip the case.
             return device.isEmpty() ? juce::StringArray{} : juce::StringArray{in, device};
         },
         "output exists and is not a regular file"},
        {"trace is a folder", [&] { folder.getChildFile("trace.d").createDirectory(); },
         [&] {
             return juce::StringArray{in, path("out.wav"), "--trace", path("trace.d")};
         },
         "trace exists and is not a regular file"},
        {"input is a FIFO", [&] { ASSERT_EQ(mkfifo(path("fifo-in.wav").toRawUTF8(), 0600), 0); },
         [&] {
             return juce::StringArray{path("fifo-in.wav"), path("out.wav")};
         },
         "input is not a regular file"},
        {"input is a device node", [] {},
         [&] {
             return juce::StringArray{"/dev/zero", path("out.wav")};
         },
         "input is not a regular file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Taken after prepare, so the files a case creates belong to the expected listing.
        const auto before = listing();
        juce::MemoryBlock oldRender;
        // old.wav exists only for the hard-link case; elsewhere both loads leave empty blocks that
        // compare equal.
        folder.getChildFile("old.wav").loadFileAsData(oldRender);
        auto args = c.args();
        if (args.isEmpty())
            continue; // no device node can be made safely here
        args.add("--quiet");
        // Exit code 2 with the case's message, after a 30 s limit.
        expectOneLineRefusal(runRendererWithin(args), 2, c.problem);
        expectInputUntouched();
        EXPECT_EQ(listing(), before);
        juce::MemoryBlock oldRenderNow;
        folder.getChildFile("old.wav").loadFileAsData(oldRenderNow);
        EXPECT_TRUE(oldRenderNow == oldRender);
        EXPECT_FALSE(folder.getChildFile("out.wav").exists());
    }
    if (device.isNotEmpty())
    {
        // The node must still be a character device, not replaced by a regular file.
        EXPECT_TRUE(isCharacterDevice(device));
    }
    // The folder standing in as an output must still be a folder.
    EXPECT_TRUE(folder.getChildFile("folder.wav").isDirectory());
}

TEST_F(RenderRefusalTest, TheTraceIsReplacedOnlyByARunThatSucceeds)
{
    const auto trace = folder.getChildFile("trace.txt");
    trace.replaceWithText("earlier trace");
    const auto before = listing();

    // The output cannot be written (its folder is missing): the earlier trace stays, nothing is left.
    const auto unwritable = folder.getChildFile("missing").getChildFile("out.wav");
    // Exit code 1 for an output whose parent folder does not exist.
    auto run = runRendererWithin({input.getFullPathName(), unwritable.getFullPathName(), "--trace",
                                  trace.getFullPathName(), "--quiet"});
    expectOneLineRefusal(run, 1, "cannot write output file");
    EXPECT_EQ(trace.loadFileAsString(), "earlier trace");
    EXPECT_EQ(listing(), before);

    // A bad argument found after the input is read: the same.
    run = runRendererWithin({input.getFullPathName(), folder.getChildFile("out.wav").getFullPathName(),
                             "--trace", trace.getFullPathName(), "--at", "1", "nothing=1", "--quiet"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(trace.loadFileAsString(), "earlier trace");
    EXPECT_EQ(listing(), before);

    // A trace in a missing folder: refused before rendering, no output.
    run = runRendererWithin(
        {input.getFullPathName(), folder.getChildFile("out.wav").getFullPathName(), "--trace",
         folder.getChildFile("missing").getChildFile("t.txt").getFullPathName(), "--quiet"});
    expectOneLineRefusal(run, 1, "cannot write trace file");
    EXPECT_EQ(listing(), before);

    // A run that succeeds replaces it: 2400 samples in blocks of 512 are 5 lines.
    run = runRendererWithin({input.getFullPathName(), folder.getChildFile("out.wav").getFullPathName(),
                             "--trace", trace.getFullPathName(), "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    juce::StringArray lines;
    lines.addLines(trace.loadFileAsString().trim());
    EXPECT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[4].startsWith("2048 "));
    // Only out.wav is added; the trace already existed, so it replaces that file and leaves no
    // other name behind.
    auto after = before;
    after.add("out.wav");
    after.sort(false);
    EXPECT_EQ(listing(), after);
    expectInputUntouched();
}

TEST_F(RenderRefusalTest, HeadersThatClaimMoreThanTheFileHoldsAreRefused)
{
    struct Case
    {
        const char* name;
        WavHeader header;
        size_t presentBytes;
        int exitCode;
        const char* problem;
        bool aiff = false;
    };
    // Sizes below are in bytes, so a stereo 16-bit claim of 256 MiB means 268435456 / 4 = 67108864
    // samples.
    const juce::uint64 mib = 1 << 20;
    // Worked claims: 0xfffffffc / 4 = 1073741823; mono 16-bit 4098 / 2 = 2049 when only 2048 are
    // present; 64-bit mono 256 MiB / 8 = 33554432. The channel and bit-depth cases keep the data a
    // multiple of the frame size.
    const std::vector<Case> cases{
        {"4 KiB claiming 256 MiB",
         {1, 2, 48000, 16, 256 * mib},
         4096,
         1,
         "the header claims 67108864 samples"},
        {"4 KiB claiming 4 GiB",
         {1, 2, 48000, 16, 0xfffffffc},
         4096,
         1,
         "the header claims 1073741823 samples"},
        {"RF64 claiming 1 TiB", {1, 2, 48000, 16, mib * mib, true}, 4096, 1, "the header claims"},
        {"one sample too many", {1, 1, 48000, 16, 4096 + 2}, 4096, 1, "the header claims 2049 samples"},
        {"64-bit float claiming 256 MiB",
         {3, 1, 48000, 64, 256 * mib},
         4096,
         1,
         "the header claims 33554432"},
        {"134 MHz", {1, 1, 134217728, 16, 4096}, 4096, 1, "134217728 Hz is outside 8000 to 768000 Hz"},
        {"below 8 kHz", {1, 1, 7999, 16, 4096}, 4096, 1, "7999 Hz is outside 8000 to 768000 Hz"},
        {"six channels", {1, 6, 48000, 16, 4092}, 4092, 1, "6 channels (mono or stereo expected)"},
        {"48-bit PCM", {1, 1, 48000, 48, 4092}, 4092, 1, "WAV 48-bit PCM is not supported"},
        {"ADPCM", {2, 1, 48000, 4, 4096}, 4096, 1, "WAV format tag 0x2 (4 bits) is not supported"},
        {"AIFF claiming 256 MiB",
         {1, 2, 48000, 16, 256 * mib},
         4096,
         1,
         "the header claims 67108864 samples",
         true},
        {"AIFF at 1 MHz",
         {1, 1, 1000000, 16, 4096},
         4096,
         1,
         "1000000 Hz is outside 8000 to 768000 Hz",
         true},
    };
    const auto output = folder.getChildFile("out.wav");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto forged = folder.getChildFile(c.aiff ? "forged.aiff" : "forged.wav");
        writeFile(forged, c.aiff ? buildAiff(c.header, zeros(c.presentBytes))
                                 : buildWav(c.header, zeros(c.presentBytes)));
        // Headers plus 4096 data bytes stay under 4200 bytes (44 + 4096 for WAV, 36 more for RF64,
        // 54 + 4096 for AIFF), so no claim is ever backed by real data.
        ASSERT_LT(forged.getSize(), 4200);
        juce::MemoryBlock forgedBytes;
        forged.loadFileAsData(forgedBytes);
        const auto before = listing();

        auto run = runRendererWithin({forged.getFullPathName(), output.getFullPathName(), "--quiet"});
        expectOneLineRefusal(run, c.exitCode, c.problem);
        // The message must name the file it refused.
        EXPECT_TRUE(run.output.contains(forged.getFullPathName())) << run.output;
        EXPECT_EQ(listing(), before);
        juce::MemoryBlock forgedNow;
        forged.loadFileAsData(forgedNow);
        // The refused input must not have been altered.
        EXPECT_TRUE(forgedNow == forgedBytes);
    }
}

TEST_F(RenderRefusalTest, RatesFromEightToSevenHundredSixtyEightKilohertzRender)
{
    for (const juce::uint32 rate : {8000u, 768000u})
    {
        SCOPED_TRACE(rate);
        const auto in = folder.getChildFile("rate.wav");
        // 4096 bytes of mono 16-bit hold 2048 samples, the length the output is expected to keep.
        writeFile(in, buildWav({1, 1, rate, 16, 4096}, zeros(4096)));
        const auto out = folder.getChildFile("rate-out.wav");
        auto run = runRendererWithin({in.getFullPathName(), out.getFullPathName(), "--quiet"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        double outRate = 0.0;
        EXPECT_EQ(readWav(out, &outRate).getNumSamples(), 2048);
        EXPECT_EQ(outRate, double(rate));
    }
}

TEST_F(RenderRefusalTest, SixtyFourBitFloatInputIsReadAsThirtyTwoBitFloat)
{
    // Values a 32-bit float holds exactly and ones it rounds; the plug-in at its defaults passes
    // audio through unchanged, so the output is each value rounded to float.
    std::vector<double> left, right;
    for (int i = 0; i < 3000; ++i)
    {
        // Sine values that a float rounds; the right channel's multiples of 0.125 a float holds
        // exactly.
        left.push_back(std::sin(i * 0.01) * 0.7);
        right.push_back((i % 7) * 0.125 - 0.375);
    }
    std::vector<double> interleaved;
    for (size_t i = 0; i < left.size(); ++i)
    {
        interleaved.push_back(left[i]);
        interleaved.push_back(right[i]);
    }
    const auto data = float64Samples(interleaved);
    for (const bool rf64 : {false, true})
    {
        SCOPED_TRACE(rf64 ? "RF64" : "RIFF");
        const auto in = folder.getChildFile("f64.wav");
        // Format tag 3 with 64 bits, as plain RIFF or as RF64.
        WavHeader header{3, 2, 44100, 64, data.getSize(), rf64};
        writeFile(in, buildWav(header, data));
        const auto out = folder.getChildFile("f64-out.wav");
        auto run =
            runRendererWithin({in.getFullPathName(), out.getFullPathName(), "--tail", "0.01", "--quiet"});
        ASSERT_EQ(run.exitCode, 0) << run.output;

        double rate = 0.0;
        const auto rendered = readWav(out, &rate);
        EXPECT_EQ(rate, 44100.0);
        ASSERT_EQ(rendered.getNumSamples(), 3000 + 441);
        std::vector<float> expectedLeft(3441, 0.0f), expectedRight(3441, 0.0f);
        for (size_t i = 0; i < 3000; ++i)
        {
            expectedLeft[i] = float(left[i]);
            expectedRight[i] = float(right[i]);
        }
        EXPECT_EQ(channel(rendered, 0), expectedLeft);
        EXPECT_EQ(channel(rendered, 1), expectedRight);
    }
}

TEST_F(RenderRefusalTest, TailAndChangeTimesAreRangeCheckedAgainstTheRate)
{
    const auto fast = folder.getChildFile("fast.wav");
    writeFile(fast, buildWav({1, 1, 768000, 16, 4096}, zeros(4096)));
    const auto out = folder.getChildFile("out.wav");
    const auto before = listing();

    // 3600 s at 768 kHz is 2,764,800,000 samples: more than one buffer holds.
    auto run =
        runRendererWithin({fast.getFullPathName(), out.getFullPathName(), "--tail", "3600", "--quiet"});
    expectOneLineRefusal(run, 2, "--tail 3600 at 768000 Hz makes the render longer than 1073741823 samples");
    EXPECT_EQ(listing(), before);

    // A change far past the end never applies (it must not wrap round to an early sample); the
    // same change at 0 s does.
    const juce::String in = input.getFullPathName();
    // 1e15 seconds is far beyond the 2400-sample input.
    run = runRendererWithin({in, out.getFullPathName(), "--at", "1e15", "gain=-12", "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto late = readWav(out);
    const auto changedAt0 = folder.getChildFile("at0.wav");
    run = runRendererWithin({in, changedAt0.getFullPathName(), "--at", "0", "gain=-12", "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dry = folder.getChildFile("dry.wav");
    run = runRendererWithin({in, dry.getFullPathName(), "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(late.getNumSamples(), 2400);
    // The late change must leave the output identical to the unchanged render, while the change at
    // 0 must differ from it.
    EXPECT_EQ(channel(late, 0), channel(readWav(dry), 0));
    EXPECT_NE(channel(late, 0), channel(readWav(changedAt0), 0));
}

TEST_F(RenderRefusalTest, AllocationFailureEndsWithOneLineAndNoFile)
{
    // 3600 s of tail at 192 kHz needs 2.8 GB; the address space is limited to 2 GB, so the
    // buffer's allocation fails.
    const auto in = folder.getChildFile("192k.wav");
    writeFile(in, buildWav({1, 1, 192000, 16, 4096}, zeros(4096)));
    const auto out = folder.getChildFile("out.wav");
    const auto before = listing();
    // ulimit -v counts in KiB, so about 2 GB; exec replaces the shell so the exit code and output
    // are the renderer's own.
    const juce::String command = "ulimit -v 2000000 && exec '" + juce::String(JITTLE_RENDER_PATH) + "' '" +
                                 in.getFullPathName() + "' '" + out.getFullPathName() +
                                 "' --tail 3600 --quiet";
    juce::ChildProcess process;
    ASSERT_TRUE(process.start(juce::StringArray{"/bin/sh", "-c", command},
                              juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    ToolRun run;
    // Up to 60 s, since the failing allocation comes only after the input has been read.
    ASSERT_TRUE(process.waitForProcessToFinish(60000));
    run.output = process.readAllProcessOutput();
    run.exitCode = int(process.getExitCode());
    expectOneLineRefusal(run, 1, "not enough memory for this render");
    EXPECT_EQ(listing(), before);
}

// Found by fuzzing: JUCE's WAV reader allocates what a metadata chunk claims (4 GiB here) before
// reading it, and builds a layout with a bit per claimed channel. Both are refused on the header.
TEST_F(RenderRefusalTest, ChunksAndChannelCountsBeyondTheFileAreRefusedOnTheHeader)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        const char* problem;
    };
    // Writes little-endian whatever the host's byte order, as RIFF requires.
    const auto le32 = [](juce::MemoryBlock& block, juce::uint32 value)
    {
        const auto little = juce::ByteOrder::swapIfBigEndian(value);
        block.append(&little, 4);
    };
    juce::MemoryBlock overrunningBext;
    overrunningBext.append("RIFF", 4);
    // The RIFF size counts WAVE (4), the bext chunk header (8) and 64 bytes of body, exactly what
    // is appended.
    le32(overrunningBext, 4 + 8 + 64);
    overrunningBext.append("WAVEbext", 8);
    // The bext chunk claims 0xFFFFFFFF bytes while only 64 follow.
    le32(overrunningBext, 0xffffffffu);
    overrunningBext.append(juce::String::repeatedString("x", 64).toRawUTF8(), 64);

    const std::vector<Case> cases{
        {"a bext chunk claiming 4 GiB", overrunningBext,
         "its \"bext\" chunk claims more bytes than the file holds"},
        {"6184 channels", buildWav({1, 6184, 48000, 16, 4 * 6184}, zeros(4 * 6184)),
         "6184 channels (mono or stereo expected)"},
    };
    const auto output = folder.getChildFile("out.wav");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto forged = folder.getChildFile("forged.wav");
        writeFile(forged, c.bytes);
        const auto before = listing();
        auto run = runRendererWithin({forged.getFullPathName(), output.getFullPathName(), "--quiet"});
        expectOneLineRefusal(run, 1, c.problem);
        EXPECT_EQ(listing(), before);
    }
}
