/*
 * Checks that jittle-pattern describes the same pattern the real renderer produces. The tool's
 * --text lines are parsed into steps, which carry a held event's kind forward. jittle-render's
 * per-block traces of a silent input are compared with those steps at each step's middle sample.
 * Setting gives each test case its plugin assignments, tempo, position and length, and works out
 * every step's first sample independently of both tools. The picture tests sample pixels at those
 * step middles against PatternLayout and SeedSheetLayout geometry and the PatternColours palette.
 * Further tests check byte-identical repeat output, the rendered output waveform, and refusals
 * with exit codes 2 and 1.
 */
#include "pattern/PatternColours.h"
#include "pattern/PatternLayout.h"
#include "presets/PresetTestSupport.h"
#include "support/ToolProcess.h"
#include "support/WavFiles.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <map>
#include <unistd.h>

using testing_support::toolLines;
using testing_support::ToolRun;

namespace
{
// The sample rate of the silence that is rendered and of all step arithmetic. traceBlock is both
// the renderer's --block size and the span covered by each trace line.
constexpr double rate = 48000.0;
constexpr int traceBlock = 64;

juce::File patternTool()
{
    return juce::File(JITTLE_RENDER_PATH).getSiblingFile("jittle-pattern");
}

ToolRun runWith(const juce::File& tool, const juce::StringArray& args)
{
    juce::StringArray command{tool.getFullPathName()};
    command.addArray(args);
    return testing_support::runTool(command);
}

// The numbering is compared directly with the trace's kind column and cast to jittle::EventKind in
// the picture tests, so the two must agree.
enum Kind
{
    none = 0,
    repeat = 1,
    reverse = 2,
    stop = 3,
    scratch = 4
};

// Any other name, including "-" and "held", gives none.
Kind kindNamed(const juce::String& name)
{
    static const std::map<juce::String, Kind> kinds{
        {"REPEAT", repeat}, {"REVERSE", reverse}, {"STOP", stop}, {"SCRATCH", scratch}};
    const auto found = kinds.find(name);
    return found == kinds.end() ? none : found->second;
}

// One line of the tool's --text, with the kind the step sounds (an event started here or held).
struct TextStep
{
    juce::int64 index = 0;
    double seconds = 0.0;
    juce::String event, position;
    int steps = 0;
    bool closed = false, anchor = false;
    Kind sounding = none;
};

// Lines starting with # are skipped. Any other line without exactly seven tab-separated fields
// makes the whole result empty, which the callers then fail on.
std::vector<TextStep> parseText(const juce::String& output)
{
    std::vector<TextStep> steps;
    Kind running = none;
    for (const auto& line : toolLines(output))
    {
        if (line.startsWith("#"))
            continue;
        const auto f = juce::StringArray::fromTokens(line, "\t", "");
        if (f.size() != 7)
            return {};
        TextStep s;
        s.index = f[0].getLargeIntValue();
        s.position = f[1];
        s.seconds = f[2].getDoubleValue();
        s.event = f[3];
        s.steps = f[4].getIntValue();
        s.closed = f[5] == "closed";
        s.anchor = f[6] == "anchor";
        // A held step keeps the kind of the last step that was not held. For example, REPEAT,
        // held, held, - gives sounding repeat, repeat, repeat, none.
        running = s.event == "held" ? running : kindNamed(s.event);
        s.sounding = running;
        steps.push_back(s);
    }
    return steps;
}

struct TraceBlock
{
    juce::int64 start = 0;
    float level = 0.0f;
    int kind = 0;
};

// Each trace line holds a block's start sample, level and kind, separated by spaces. Trimming
// first keeps a trailing newline from adding an empty block.
std::vector<TraceBlock> parseTrace(const juce::File& file)
{
    std::vector<TraceBlock> blocks;
    for (const auto& line : juce::StringArray::fromLines(file.loadFileAsString().trim()))
    {
        const auto f = juce::StringArray::fromTokens(line, " ", "");
        blocks.push_back({f[0].getLargeIntValue(), f[1].getFloatValue(), f[2].getIntValue()});
    }
    return blocks;
}

// A setting the tool draws and the renderer renders; the first sample of each step is worked out here
// from the rate, tempo and position alone.
struct Setting
{
    const char* name;
    juce::StringArray sets;
    double bpm, ppq;
    int bars;
    double stepQuarters; // 0: FREE
    double freeMs;
    float gate;

    // Tempo and position are passed with six decimals, so both tools get the same values used
    // here.
    juce::StringArray arguments() const
    {
        juce::StringArray args;
        for (const auto& s : sets)
            args.addArray({"--set", s});
        args.addArray({"--bpm", juce::String(bpm, 6), "--ppq", juce::String(ppq, 6)});
        return args;
    }
    // For example, 4 bars at 120 BPM are 16 quarters of 24000 samples: 384000 samples.
    juce::int64 totalSamples() const { return juce::int64(std::ceil(bars * 4.0 * 60.0 * rate / bpm)); }
    double samplesPerQuarter() const { return 60.0 * rate / bpm; }
    // The FREE case rounds: 90 ms steps at 48000 Hz start every 4320 samples. The tempo case takes
    // the first whole sample at or after the step's time. The 1e-6 keeps an exact boundary that
    // floating point lands just above from being pushed one sample later. Steps that began before
    // the song position are clamped to 0.
    juce::int64 stepStart(juce::int64 index) const
    {
        if (stepQuarters == 0.0)
            return juce::int64(std::llround(index * freeMs * rate / 1000.0));
        return std::max<juce::int64>(
            0, juce::int64(std::ceil((index * stepQuarters - ppq) * samplesPerQuarter() - 1e-6)));
    }
    // The index of the step holding ppq. For example, -3.5 / 0.5 gives -7, and stepStart(-7) is 0.
    // With ppq 0.5 and 1/16 steps it gives 2.
    juce::int64 firstStep() const
    {
        return stepQuarters == 0.0 ? 0 : juce::int64(std::floor(ppq / stepQuarters + 1e-9));
    }
};

// The st_seed assignment comes first in each list, which the seed-sheet test relies on when
// replacing sets[0].
const Setting settings[] = {
    {"all four at 1/16, seed 42",
     {"st_seed=42", "st_rate=2", "jt_repeat=0.7", "jt_reverse=0.4", "jt_stop=0.3", "jt_scratch=0.3",
      "jt_gate=0.7"},
     120.0,
     0.0,
     4,
     0.25,
     0.0,
     0.7f},
    {"FREE 90 ms, seed 7",
     {"st_seed=7", "st_rate=6", "st_free_ms=90", "jt_repeat=0.3", "jt_stop=0.6", "jt_scratch=0.4",
      "jt_gate=1"},
     100.0,
     3.0,
     3,
     0.0,
     90.0,
     1.0f},
    {"1/8 from a pre-roll at -3.5, seed 1234",
     {"st_seed=1234", "st_rate=1", "jt_repeat=0.5", "jt_reverse=0.5", "jt_gate=0.8", "jt_half=1"},
     137.0,
     -3.5,
     4,
     0.5,
     0.0,
     0.8f},
    {"1/32 at 172 BPM, seed 9999",
     {"st_seed=9999", "st_rate=3", "jt_repeat=0.3", "jt_stop=0.2", "jt_scratch=1"},
     172.0,
     6.25,
     2,
     0.125,
     0.0,
     0.0f},
    {"1/2 at 50 BPM, shrunk to single steps, seed 8",
     {"st_seed=8", "st_rate=4", "jt_repeat=0.5", "jt_reverse=0.4", "jt_stop=0.5", "jt_scratch=0.4",
      "jt_gate=0.5"},
     50.0,
     0.0,
     3,
     2.0,
     0.0,
     0.5f},
    {"GATE alone, seed 42", {"st_seed=42", "st_rate=2", "jt_gate=1"}, 96.0, 0.5, 2, 0.25, 0.0, 1.0f},
};

class PatternToolTest : public TemporaryHomeTest
{
protected:
    void SetUp() override
    {
        TemporaryHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(patternTool().existsAsFile()) << "build the jittle-pattern target first";
    }

    std::vector<TextStep> textFor(const Setting& s)
    {
        auto args = s.arguments();
        args.addArray({"--bars", juce::String(s.bars), "--text"});
        const auto run = runWith(patternTool(), args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return parseText(run.output);
    }

    // Files are reused by sample count, so repeated renders of one length write the silence only
    // once.
    juce::File silence(juce::int64 samples)
    {
        const auto file = home.getChildFile("silence-" + juce::String(samples) + ".wav");
        if (file.existsAsFile())
            return file;
        juce::AudioBuffer<float> audio(2, int(samples));
        audio.clear();
        EXPECT_TRUE(testing_support::writeWav(file, audio, rate, 16));
        return file;
    }

    // A real render's trace in blocks of 64, with extra renderer arguments.
    std::vector<TraceBlock> traceFor(const Setting& s, juce::int64 samples,
                                     const juce::StringArray& extra = {})
    {
        // Every call overwrites trace.txt and out.wav, so a trace must be parsed before the next
        // render.
        const auto trace = home.getChildFile("trace.txt");
        auto args = s.arguments();
        args.addArray({silence(samples).getFullPathName(), home.getChildFile("out.wav").getFullPathName(),
                       "--block", juce::String(traceBlock), "--trace", trace.getFullPathName(), "--quiet"});
        args.addArray(extra);
        const auto run = runWith(juce::File(JITTLE_RENDER_PATH), args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return parseTrace(trace);
    }

    // Samples in or past the last, possibly partial, block map to the last trace line instead of
    // running off the end.
    static const TraceBlock& blockAt(const std::vector<TraceBlock>& trace, juce::int64 sample)
    {
        return trace[size_t(std::min<juce::int64>(sample / traceBlock, juce::int64(trace.size()) - 1))];
    }
};
} // namespace

// Every step the render passes through is in the text at its first sample, with the event kind the
// render reports through that step, and every step the text closes is one the render closes.
TEST_F(PatternToolTest, TextMatchesWhatARealRenderTraces)
{
    for (const auto& s : settings)
    {
        SCOPED_TRACE(s.name);
        const auto steps = textFor(s);
        const auto total = s.totalSamples();
        const auto trace = traceFor(s, total);
        ASSERT_FALSE(steps.empty());
        // One trace line per 64-sample block, with a partial last block counted. For 384000
        // samples that is 6000 lines.
        ASSERT_EQ(juce::int64(trace.size()), (total + traceBlock - 1) / traceBlock);

        int events = 0, closedChecked = 0, openChecked = 0;
        for (size_t i = 0; i < steps.size(); ++i)
        {
            const auto& step = steps[i];
            // Steps must be consecutive, numbered from firstStep.
            const auto index = s.firstStep() + juce::int64(i);
            ASSERT_EQ(step.index, index);
            const auto start = s.stepStart(index);
            const auto end = std::min(s.stepStart(index + 1), total);
            EXPECT_NEAR(step.seconds * rate, double(start), 1.0) << index;
            // A step of zero length would make the middle-sample check meaningless.
            ASSERT_LT(start, end);

            EXPECT_EQ(blockAt(trace, (start + end) / 2).kind, int(step.sounding)) << "step " << index;
            events += step.event != "-" && step.event != "held" ? 1 : 0;

            // GATE shows in the level only where no replay event covers it (an event's mix is 1).
            const auto lastBlockStart = (end / traceBlock - 1) * traceBlock;
            // lastBlockStart is the start of the last whole block ending at or before end. For end
            // 12000 that is 186 × 64 = 11904, covering 11904..11967. The level is checked only in
            // steps longer than 1500 samples that contain that whole block. A level above half the
            // gate amount must match a closed step.
            if (step.sounding == none && end - start > 1500 && lastBlockStart >= start)
            {
                const float level = blockAt(trace, lastBlockStart).level;
                EXPECT_EQ(level > s.gate * 0.5f, step.closed) << "step " << index << " level " << level;
                (step.closed ? closedChecked : openChecked) += 1;
            }
        }
        // The step after the last listed one must start at or past the end, so the text did not
        // stop early.
        EXPECT_EQ(s.stepStart(s.firstStep() + juce::int64(steps.size())) >= total, true)
            << "steps missing at the end";
        // The GATE-alone setting has no event knobs, so only the others must show events.
        if (!juce::String(s.name).startsWith("GATE alone"))
        {
            EXPECT_GE(events, 3);
        }
        if (s.gate > 0.0f)
        {
            EXPECT_GE(closedChecked, 1);
        }
        // These counts keep the level check from passing because nothing was compared.
        EXPECT_GE(openChecked, 1);
    }
}

// Where the text says a new event starts the render takes a decision, so turning every event knob
// down just before that step leaves it empty; where the text says the step is held, the event runs
// on whatever the knobs say. Back-to-back events of one kind differ from one long one only here.
TEST_F(PatternToolTest, EventsStartAndHoldAtTheStepsTheTextNames)
{
    for (const auto& s : {settings[0], settings[2]})
    {
        SCOPED_TRACE(s.name);
        const auto steps = textFor(s);
        int startsProbed = 0, holdsProbed = 0;
        // The loop starts at 1 so each step has a predecessor. It stops once three starts and
        // three holds are probed, or the steps run out.
        for (size_t i = 1; i < steps.size() && (startsProbed < 3 || holdsProbed < 3); ++i)
        {
            // A new event of the same kind as the step before cannot be told from a hold in the
            // trace alone; turning the knobs down tells them apart.
            const bool sameKindAgain = steps[i].event != "held" && steps[i].sounding != none &&
                                       steps[i].sounding == steps[i - 1].sounding;
            const bool held = steps[i].event == "held";
            if (!(sameKindAgain && startsProbed < 3) && !(held && holdsProbed < 3))
                continue;
            const auto index = steps[i].index;
            const auto start = s.stepStart(index);
            const auto end = s.stepStart(index + 1);
            // The knobs drop 100 samples before the step, written in seconds. For example, a start
            // of 24000 gives 0.497917.
            const juce::String at((double(start) - 100.0) / rate, 6);
            juce::StringArray knobsDown;
            for (const char* id : {"jt_repeat", "jt_reverse", "jt_stop", "jt_scratch"})
                knobsDown.addArray({"--at", at, juce::String(id) + "=0"});
            // Only up to just past this step is rendered, since later steps are not examined.
            const auto trace = traceFor(s, end + 256, knobsDown);
            EXPECT_EQ(blockAt(trace, (start + end) / 2).kind, held ? int(steps[i].sounding) : 0)
                << "step " << index;
            (held ? holdsProbed : startsProbed) += 1;
        }
        EXPECT_GE(startsProbed + holdsProbed, 3);
        EXPECT_GE(holdsProbed, 1);
    }
}

// The picture's lanes at every step's middle: an event lane shows its colour exactly where the render
// reports that kind, the GATE lane its colour exactly where the text closes the step.
TEST_F(PatternToolTest, PictureLanesShowTheRenderedEventsAndClosedSteps)
{
    for (const auto& s : {settings[0], settings[1]})
    {
        SCOPED_TRACE(s.name);
        const auto steps = textFor(s);
        const auto total = s.totalSamples();
        const auto trace = traceFor(s, total);
        const auto png = home.getChildFile("pattern.png");
        auto args = s.arguments();
        args.addArray({png.getFullPathName(), "--bars", juce::String(s.bars)});
        const auto run = runWith(patternTool(), args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto image = juce::ImageFileFormat::loadFrom(png);
        // The picture's width and height must equal this layout's before pixel positions from it
        // can be used.
        const auto layout = PatternLayout::make(s.bars, false);
        ASSERT_EQ(image.getWidth(), layout.width);
        ASSERT_EQ(image.getHeight(), layout.height);

        const std::pair<int, jittle::EventKind> lanes[] = {
            {PatternLayout::repeatLane, jittle::EventKind::Repeat},
            {PatternLayout::reverseLane, jittle::EventKind::Reverse},
            {PatternLayout::stopLane, jittle::EventKind::Stop},
            {PatternLayout::scratchLane, jittle::EventKind::Scratch}};
        int coloured = 0;
        for (size_t i = 0; i < steps.size(); ++i)
        {
            const auto start = s.stepStart(steps[i].index),
                       end = std::min(s.stepStart(steps[i].index + 1), total);
            const int x = int(layout.xForSample((start + end) / 2, total));
            const int renderedKind = blockAt(trace, (start + end) / 2).kind;
            for (const auto& [lane, kind] : lanes)
            {
                // One pixel below the inset from the lane's top, inside the span an event is drawn
                // in.
                const int y = layout.lanes[lane].getY() + PatternLayout::spanInset + 1;
                const bool shown = image.getPixelAt(x, y) == PatternColours::forEvent(kind);
                EXPECT_EQ(shown, renderedKind == int(kind)) << "step " << steps[i].index << " lane " << lane;
                coloured += shown ? 1 : 0;
            }
            const auto gate = image.getPixelAt(x, layout.lanes[PatternLayout::gateLane].getCentreY());
            EXPECT_EQ(gate == PatternColours::gateClosed, steps[i].closed) << "step " << steps[i].index;
        }
        // At least five coloured lane pixels, so matching pixels prove more than an empty picture
        // would.
        EXPECT_GE(coloured, 5);
    }
}

TEST_F(PatternToolTest, ASeedSheetDrawsEachSeedsOwnStrip)
{
    const auto sheet = home.getChildFile("seeds.png");
    const auto& s = settings[0];
    auto args = s.arguments();
    args.addArray({sheet.getFullPathName(), "--seeds", "5-6", "--bars", "2"});
    const auto run = runWith(patternTool(), args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto image = juce::ImageFileFormat::loadFrom(sheet);
    const auto layout = SeedSheetLayout::make(2, 2);
    ASSERT_EQ(image.getWidth(), layout.width);
    ASSERT_EQ(image.getHeight(), layout.height);

    Setting twoBars = s;
    twoBars.bars = 2;
    std::vector<Kind> kinds[2];
    for (int strip = 0; strip < 2; ++strip)
    {
        // Replaces the seed assignment, the first one in settings[0], so the text is worked out
        // for the seed each strip shows.
        twoBars.sets.set(0, "st_seed=" + juce::String(5 + strip));
        const auto steps = textFor(twoBars);
        // Two bars at 1/16 are 8 quarters, or 32 steps.
        ASSERT_EQ(steps.size(), 32u);
        const auto timeline = layout.timeline(strip);
        for (const auto& step : steps)
        {
            const auto start = twoBars.stepStart(step.index), end = twoBars.stepStart(step.index + 1);
            // Each step's middle maps to an x proportional to its place in the two-bar timeline of
            // this strip.
            const int x = timeline.getX() + int(timeline.getWidth() * double((start + end) / 2) /
                                                double(twoBars.totalSamples()));
            const auto events = image.getPixelAt(x, timeline.getY() + SeedSheetLayout::eventTop + 1);
            const auto expected = step.sounding == none
                                      ? juce::Colour()
                                      : PatternColours::forEvent(jittle::EventKind(step.sounding));
            EXPECT_EQ(events == expected, step.sounding != none)
                << "seed " << 5 + strip << " step " << step.index;
            const auto gate = image.getPixelAt(x, timeline.getY() + SeedSheetLayout::gateTop + 2);
            EXPECT_EQ(gate == PatternColours::gateClosed, step.closed)
                << "seed " << 5 + strip << " step " << step.index;
            kinds[strip].push_back(step.sounding);
        }
    }
    // The two seeds must give different patterns.
    EXPECT_NE(kinds[0], kinds[1]);
}

TEST_F(PatternToolTest, SameArgumentsGiveTheSamePictureByteForByte)
{
    // A loud sine as input, so the waveforms are drawn too.
    const auto input = home.getChildFile("sine.wav");
    {
        ASSERT_TRUE(testing_support::writeWav(
            input, testing_support::sines(96000, rate, {220.0, 220.0}, 0.5f), rate, 24));
    }
    // One run draws the input waveforms, the other a twelve-seed sheet; each is drawn twice and
    // compared byte for byte.
    for (const auto& extra :
         {juce::StringArray{"--input", input.getFullPathName()}, juce::StringArray{"--seeds", "1-12"}})
    {
        juce::MemoryBlock pictures[2];
        for (auto& bytes : pictures)
        {
            const auto png = home.getChildFile("again.png");
            auto args = settings[0].arguments();
            args.add(png.getFullPathName());
            args.addArray(extra);
            const auto run = runWith(patternTool(), args);
            ASSERT_EQ(run.exitCode, 0) << run.output;
            ASSERT_TRUE(png.loadFileAsData(bytes));
            // Deleting the picture makes the second run write a new file instead of leaving the
            // first run's bytes in place.
            png.deleteFile();
        }
        // The size check makes sure the two identical results are real pictures.
        EXPECT_GT(pictures[0].getSize(), 1000u);
        EXPECT_EQ(pictures[0], pictures[1]) << extra.joinIntoString(" ");
    }
}

// With --input the output waveform is the real render: silent in the steps GATE closes, full in the others.
TEST_F(PatternToolTest, TheOutputWaveformIsTheRenderedAudio)
{
    const auto input = home.getChildFile("sine.wav");
    const Setting& s = settings[5];
    // At 96 BPM, 2 bars are 8 quarters of 30000 samples: 240000. The input sine is made just as
    // long.
    const auto total = s.totalSamples();
    {
        ASSERT_TRUE(
            testing_support::writeWav(input, testing_support::sines(int(total), rate, {330.0}, 0.6f), rate));
    }
    const auto steps = textFor(s);
    const auto png = home.getChildFile("wave.png");
    auto args = s.arguments();
    args.addArray(
        {png.getFullPathName(), "--bars", juce::String(s.bars), "--input", input.getFullPathName()});
    const auto run = runWith(patternTool(), args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto image = juce::ImageFileFormat::loadFrom(png);
    const auto layout = PatternLayout::make(s.bars, true);
    ASSERT_EQ(image.getHeight(), layout.height);

    int closed = 0, open = 0;
    for (const auto& step : steps)
    {
        const auto start = s.stepStart(step.index), end = std::min(s.stepStart(step.index + 1), total);
        // Late in the step, once the 2.5 ms gain smoothing has settled.
        const int x = int(layout.xForSample(start + (end - start) * 3 / 4, total));
        const int above = 12; // well inside a 0.6 peak, far outside silence
        // The input waveform must be drawn in every step, so a missing output trace means silence
        // there, not a missing plot.
        const bool inputDrawn = image.getPixelAt(x, layout.input.getCentreY() - above) == Palette::greyViolet;
        const bool outputDrawn = image.getPixelAt(x, layout.output.getCentreY() - above) == Palette::offWhite;
        EXPECT_TRUE(inputDrawn) << "step " << step.index;
        EXPECT_EQ(outputDrawn, !step.closed) << "step " << step.index;
        (step.closed ? closed : open) += 1;
    }
    EXPECT_GE(closed, 3);
    EXPECT_GE(open, 3);
}

TEST_F(PatternToolTest, BadArgumentsAreRefusedWithOneLineAndExitTwo)
{
    const auto out = home.getChildFile("never.png").getFullPathName();
    // Covers unknown options and parameters, bad numbers, out-of-range bars, blocks and seeds, a
    // missing input or preset, a value missing after --seeds, and malformed combinations.
    const std::vector<juce::StringArray> cases{
        {out, "--bogus"},
        {out, "--set", "jt_nothing=1"},
        {out, "--set", "jt_repeat=lots"},
        {out, "--bpm", "fast"},
        {out, "--bpm", "0"},
        {out, "--ppq", "early"},
        {out, "--bars", "0"},
        {out, "--bars", "2.5"},
        {out, "--bars", "65"},
        {out, "--block", "0"},
        {out, "--seeds", "6-5"},
        {out, "--seeds", "0-4"},
        {out, "--seeds", "1-300"},
        {out, "--seeds", "one-two"},
        {out, "--input", home.getChildFile("missing.wav").getFullPathName()},
        {out, "--preset", "No Such Preset"},
        {out, "--seeds"},
        {out, out},
        {},
        {out, "--text"},
    };
    for (const auto& args : cases)
    {
        const auto run = runWith(patternTool(), args);
        EXPECT_EQ(run.exitCode, 2) << args.joinIntoString(" ");
        const auto lines = toolLines(run.output);
        ASSERT_EQ(lines.size(), 1) << run.output;
        EXPECT_TRUE(lines[0].startsWith("jittle-pattern: ")) << run.output;
        // No refusal may create the picture.
        EXPECT_FALSE(home.getChildFile("never.png").exists());
    }
}

TEST_F(PatternToolTest, UnreadableInputOrUnwritableOutputExitsOneAndLeavesNoFile)
{
    const auto notAudio = home.getChildFile("text.wav");
    // An input that exists but is not audio passes the argument checks and fails when read, with
    // exit code 1.
    notAudio.replaceWithText("this is not a wave file");
    const auto out = home.getChildFile("out.png");
    auto run = runWith(patternTool(), {out.getFullPathName(), "--input", notAudio.getFullPathName()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_FALSE(out.exists());

    // The picture's folder does not exist, so writing fails with exit 1 and a single line of
    // output.
    const auto inMissingFolder = home.getChildFile("no-such-folder").getChildFile("out.png");
    run = runWith(patternTool(), {inMissingFolder.getFullPathName()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(toolLines(run.output).size(), 1);
    EXPECT_FALSE(inMissingFolder.exists());

    // An existing picture that cannot be replaced keeps its content, and nothing is left beside it.
    const auto locked = home.getChildFile("locked");
    locked.createDirectory();
    const auto kept = locked.getChildFile("kept.png");
    kept.replaceWithText("previous picture");
    // The folder is made read-only only for this run, and write permission comes back straight
    // after it, before any check.
    locked.setReadOnly(true);
    run = runWith(patternTool(), {kept.getFullPathName(), "--seeds", "1-3"});
    locked.setReadOnly(false);
    if (geteuid() != 0) // root ignores folder permissions
    {
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_EQ(kept.loadFileAsString(), "previous picture");
        // Only kept.png remains in the folder, so no temporary file was left beside it.
        EXPECT_EQ(locked.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 1);
    }
}
