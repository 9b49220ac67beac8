/*
 * Tests the processor's audio callback and its soft clip. Each test builds a PreparedProcessor,
 * sets parameters by id, and feeds sample vectors either as one block through processOnce or in
 * fixed-size blocks through renderThrough. It then compares the output sample for sample with the
 * input, with softClip of the input, or with a second processor given the same input. Several
 * tests call prepareToPlay again after setting parameters so the processor starts at those values
 * instead of gliding to them. Exact float equality is used almost everywhere, so any change in
 * rounding along the processing path fails a test.
 */
#include "processor/SoftClip.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testing_support;

namespace
{
constexpr double rate48k = 48000.0;

// Linear ramp that starts at from and excludes its end point: ramp(4, 0, 1) gives 0, 0.25, 0.5,
// 0.75. A length of 0 gives an empty vector.
std::vector<float> ramp(int length, float from, float to)
{
    std::vector<float> samples(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        samples[size_t(i)] = from + (to - from) * float(i) / float(length);
    return samples;
}

// The AudioBuffer refers to the vectors' memory instead of copying it, so processBlock's output
// lands back in left and right. The block length is left's size, so right must be at least that
// long. The MIDI buffer stays empty.
void processOnce(JittleAudioProcessor& processor, std::vector<float>& left, std::vector<float>& right)
{
    float* channels[2] = {left.data(), right.data()};
    juce::AudioBuffer<float> buffer(channels, 2, int(left.size()));
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
}
} // namespace

TEST(SoftClip, PassesUpToPointEightAndBendsAboveWithinOne)
{
    // Above 0.8 the magnitude is 0.8 + 0.2 tanh((|y| - 0.8) / 0.2): tanh(0.5) = 0.4621172,
    // tanh(1) = 0.7615942, tanh(2) = 0.9640276, tanh(6) = 0.9999877.
    struct Row
    {
        float in, expected;
    };
    // Example: 0.9 is 0.1 past the knee, (0.1)/0.2 = 0.5, so 0.8 + 0.2 × 0.4621172 = 0.8924234.
    // Negative inputs keep their sign.
    const Row rows[] = {
        {0.0f, 0.0f},          {0.5f, 0.5f},        {0.8f, 0.8f},        {-0.8f, -0.8f},
        {0.9f, 0.89242343f},   {1.0f, 0.95231883f}, {1.2f, 0.99280552f}, {-2.0f, -0.99999754f},
        {-1.0f, -0.95231883f}, {-0.5f, -0.5f},
    };
    for (const auto& row : rows)
    {
        // Inside ±0.8 the identity must hold bit for bit; above it, 2e-7 allows for float rounding
        // in tanh.
        if (std::fabs(row.in) <= 0.8f)
            EXPECT_EQ(softClip(row.in), row.expected) << row.in << " passes untouched";
        else
            EXPECT_NEAR(softClip(row.in), row.expected, 2e-7f) << row.in;
    }

    // No step where the bend begins: just above 0.8 the slope is still 1.
    const float justAbove = std::nextafter(0.8f, 1.0f);
    EXPECT_NEAR(softClip(justAbove), justAbove, 1e-7f);
    // 0.801 is 0.001 past the knee: tanh(0.005) × 0.2 ≈ 0.001, so the output is 0.801 to within
    // 1e-6.
    EXPECT_NEAR(softClip(0.801f) - 0.8f, 0.001f, 1e-6f);

    // Huge and infinite inputs must stay within ±1 yet above the knee.
    for (float y : {1.0f, 3.0f, 100.0f, 1.0e30f, std::numeric_limits<float>::infinity()})
    {
        EXPECT_LE(softClip(y), 1.0f);
        EXPECT_GE(softClip(-y), -1.0f);
        EXPECT_GT(softClip(y), 0.8f);
    }
    // Monotonic through the knee.
    float previous = 0.0f;
    // Float accumulation makes these steps slightly uneven, but the check only needs the output
    // never to decrease across the knee and into the flat tail.
    for (float y = 0.0f; y < 3.0f; y += 0.001f)
    {
        EXPECT_GE(softClip(y), previous);
        previous = softClip(y);
    }
    // NaN must come out as 0, not pass through.
    EXPECT_EQ(softClip(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AudioCallback, FullyBypassedBlocksAreUntouchedAndReportNothing)
{
    PreparedProcessor p(rate48k, 512);
    setParameter(*p, "jt_repeat", 1.0f);
    setParameter(*p, "gain", -12.0f);
    setParameter(*p, "bypass", 1.0f);
    p->prepareToPlay(rate48k, 512); // jumps straight to bypassed
    // Seeds the indicators with non-idle values so the test can see a bypassed block reset them to
    // 0, 0 and -1.
    p->activityLevel = 0.7f;
    p->activeEventKind = 3;
    p->activeSketchStep = 5;

    // Amplitude 0.95 is above the 0.8 knee, so even the soft clip alone would change these
    // samples.
    auto left = sine(512, rate48k, 440.0, 0.95f);
    auto right = sine(512, rate48k, 220.0, 0.95f);
    const auto inL = left, inR = right;
    processOnce(*p, left, right);
    EXPECT_EQ(left, inL);
    EXPECT_EQ(right, inR);
    EXPECT_EQ(p->activityLevel.load(), 0.0f);
    EXPECT_EQ(p->activeEventKind.load(), 0);
    EXPECT_EQ(p->activeSketchStep.load(), -1);
}

TEST(AudioCallback, BypassFadesOverFiveMillisecondsBothWays)
{
    PreparedProcessor p(rate48k, 1024);
    setParameter(*p, "gain", -24.0f); // the processed path is quieter, so the fade is visible
    p->prepareToPlay(rate48k, 1024);
    const float processedGain = juce::Decibels::decibelsToGain(-24.0f);
    // 5 ms at 48 kHz is 240 samples, so the mix moves 1/240 of the way per sample.
    const float step = 1.0f / 240.0f;

    std::vector<float> left(1024, 0.5f), right(1024, -0.5f);
    processOnce(*p, left, right);
    EXPECT_FLOAT_EQ(left[10], 0.5f * processedGain);

    setParameter(*p, "bypass", 1.0f);
    left.assign(1024, 0.5f);
    right.assign(1024, -0.5f);
    processOnce(*p, left, right);
    const float y = 0.5f * processedGain;
    // The first sample is already one step into the fade: processed + (dry − processed) / 240.
    EXPECT_NEAR(left[0], y + (0.5f - y) * step, 1e-6f);
    // Sample 119 is 120 steps in, halfway between processed and dry.
    EXPECT_NEAR(left[119], y + (0.5f - y) * 0.5f, 1e-4f);
    // One step short of the end must still differ from dry.
    EXPECT_LT(left[238], 0.5f);
    EXPECT_EQ(left[239], 0.5f); // 240 samples: fully dry
    EXPECT_EQ(right[239], -0.5f);
    for (int i = 240; i < 1024; ++i)
        ASSERT_EQ(left[size_t(i)], 0.5f);

    setParameter(*p, "bypass", 0.0f);
    left.assign(1024, 0.5f);
    right.assign(1024, -0.5f);
    processOnce(*p, left, right);
    // Leaving bypass runs the same 240-step ramp back, starting one step from dry.
    EXPECT_NEAR(left[0], 0.5f + (y - 0.5f) * step, 1e-6f);
    EXPECT_GT(left[238], y);
    EXPECT_FLOAT_EQ(left[239], y);
    EXPECT_FLOAT_EQ(left[1000], y);
}

TEST(AudioCallback, LeavingFullBypassRestartsTheEngineFromAClearedState)
{
    // A processor that was bypassed mid-song must sound, after the 5 ms fade, exactly like a
    // fresh one fed the same audio from that point.
    const int fade = 240;
    auto input = sine(48000, rate48k, 110.0, 0.5f);

    PreparedProcessor fresh(rate48k, 512);
    PreparedProcessor resumed(rate48k, 512);
    for (auto* p : {&fresh, &resumed})
    {
        // Both get identical settings and a stopped transport, so only their history differs.
        p->playHead.playing = false;
        setParameter(**p, "jt_repeat", 1.0f);
        setParameter(**p, "jt_half", 0.6f);
    }
    // Run the second one for a while, then bypass it fully.
    auto warm = sine(30000, rate48k, 330.0, 0.4f);
    renderThrough(*resumed, warm, warm, 512, &resumed.playHead, rate48k);
    setParameter(*resumed, "bypass", 1.0f);
    // 30000 samples while bypassed, well past the 240-sample fade, so the processor reaches full
    // bypass.
    renderThrough(*resumed, warm, warm, 512, &resumed.playHead, rate48k);
    setParameter(*resumed, "bypass", 0.0f);

    auto a = renderThrough(*fresh, input, input, 512, &fresh.playHead, rate48k);
    auto b = renderThrough(*resumed, input, input, 512, &resumed.playHead, rate48k);
    ASSERT_EQ(a.left.size(), b.left.size());
    // The first 240 samples are skipped because resumed fades in from dry while fresh starts
    // processed. From there on, both must agree bit for bit.
    for (size_t i = fade; i < a.left.size(); ++i)
        ASSERT_EQ(a.left[i], b.left[i]) << i;
}

TEST(AudioCallback, MixZeroAtZeroDecibelsGivesTheInputSoftClipped)
{
    PreparedProcessor p(rate48k, 512);
    setParameter(*p, "jt_repeat", 1.0f);
    setParameter(*p, "jt_reverse", 1.0f);
    setParameter(*p, "jt_half", 1.0f);
    // Every replay effect is set fully on, yet with mix 0 and 0 dB none of the wet signal may
    // reach the output.
    setParameter(*p, "mix", 0.0f);
    // Preparing again makes mix start at 0 instead of gliding to it.
    p->prepareToPlay(rate48k, 512);
    // Peaks of 1.3 and ±1.2 pass the 0.8 knee, so the dry path's soft clip is exercised.
    auto left = sine(9600, rate48k, 100.0, 1.3f);
    auto right = ramp(9600, -1.2f, 1.2f);
    auto out = renderThrough(*p, left, right, 512, &p.playHead, rate48k);
    for (size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_EQ(out.left[i], softClip(left[i])) << i;
        ASSERT_EQ(out.right[i], softClip(right[i])) << i;
    }
}

TEST(AudioCallback, OutputGainHitsItsExactTargets)
{
    for (float dB : {-24.0f, -6.0f, 0.0f, 12.0f})
    {
        PreparedProcessor p(rate48k, 512);
        setParameter(*p, "gain", 0.0f);
        p->prepareToPlay(rate48k, 512);
        setParameter(*p, "gain", dB); // glides from 0 dB and must land exactly
        // One second of constant ±0.01 lets the glide settle. At +12 dB that is about 0.04, still
        // below the knee.
        std::vector<float> left(48000, 0.01f), right(48000, -0.01f);
        auto out = renderThrough(*p, left, right, 512, &p.playHead, rate48k);
        const float expected = 0.01f * juce::Decibels::decibelsToGain(dB);
        // Only the last sample is checked, with exact equality: the glide must end on the target
        // gain itself, not just approach it.
        EXPECT_EQ(out.left.back(), expected) << dB;
        EXPECT_EQ(out.right.back(), -expected) << dB;
    }
}

TEST(AudioCallback, MixAtOneGivesExactlyTheWetSignalAfterItsGlide)
{
    // The one-pole glide would stall just short of 1 in float and leak the dry signal.
    auto input = sine(96000, rate48k, 220.0, 0.5f);
    PreparedProcessor settled(rate48k, 512), gliding(rate48k, 512);
    for (auto* p : {&settled, &gliding})
        setParameter(**p, "jt_half", 1.0f);
    // settled keeps the mix it was built with; gliding starts at 0 and is then sent to 1.
    setParameter(*gliding, "mix", 0.0f);
    gliding->prepareToPlay(rate48k, 512);
    setParameter(*gliding, "mix", 1.0f);

    auto a = renderThrough(*settled, input, input, 512, &settled.playHead, rate48k);
    auto b = renderThrough(*gliding, input, input, 512, &gliding.playHead, rate48k);
    // Only the second half is compared: by sample 48000 the glide must have landed exactly on 1.
    for (size_t i = 48000; i < a.left.size(); ++i)
        ASSERT_EQ(a.left[i], b.left[i]) << i;
}

TEST(AudioCallback, MonoBufferProcessesOneChannelAsIfBothSidesCarriedIt)
{
    auto input = sine(24000, rate48k, 150.0, 0.6f);
    PreparedProcessor stereo(rate48k, 512, 2), mono(rate48k, 512, 1);
    for (auto* p : {&stereo, &mono})
    {
        setParameter(**p, "jt_repeat", 1.0f);
        setParameter(**p, "jt_half", 0.5f);
        setParameter(**p, "gain", -3.0f);
    }
    auto s = renderThrough(*stereo, input, input, 512, &stereo.playHead, rate48k);
    // An empty right vector with a one-channel processor: the mono output must equal the stereo
    // left channel when both sides carry the same signal.
    auto m = renderThrough(*mono, input, {}, 512, &mono.playHead, rate48k);
    EXPECT_EQ(m.left, s.left);
    // Rules out a pass-through that would make both renders trivially equal.
    EXPECT_NE(m.left, input);
}

TEST(AudioCallback, LongHostBlocksAreCutIntoChunksWithTheirOwnSongPosition)
{
    // 32 kHz at 234.375 BPM: one sixteenth is exactly 2048 samples, so positions are exact.
    const double rate = 32000.0;
    // 32768 samples is sixteen sixteenths of 2048 samples each.
    auto left = sine(32768, rate, 97.0, 0.5f);
    auto right = sine(32768, rate, 131.0, 0.5f);
    PreparedProcessor chunked(rate, 512), reference(rate, 512);
    for (auto* p : {&chunked, &reference})
    {
        p->playHead.bpm = 234.375;
        setParameter(**p, "st_rate", 3.0f); // 1/32: a new step every 1024 samples
        setParameter(**p, "jt_repeat", 1.0f);
        setParameter(**p, "jt_reverse", 0.7f);
    }
    // Host blocks of 2048 against 512: the long block must be split into chunks whose song
    // positions match the 512-sample render. The trailing 3.0 goes to both renders alike.
    auto a = renderThrough(*chunked, left, right, 2048, &chunked.playHead, rate, 3.0);
    auto b = renderThrough(*reference, left, right, 512, &reference.playHead, rate, 3.0);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

TEST(AudioCallback, MissingHostInformationFallsBackTo120BpmAndTheFreeClock)
{
    auto input = sine(48000, rate48k, 200.0, 0.5f);
    // Each render has identical settings and input; configure alters only the play head.
    // renderThrough gets a null play head when configure removed it.
    auto render = [&](auto configure)
    {
        PreparedProcessor p(rate48k, 512);
        setParameter(*p, "jt_repeat", 1.0f);
        setParameter(*p, "jt_stop", 0.8f);
        setParameter(*p, "st_rate", 2.0f);
        configure(p);
        return renderThrough(*p, input, input, 512, p->getPlayHead() != nullptr ? &p.playHead : nullptr,
                             rate48k, 5.3)
            .left;
    };
    const auto stopped120 = render([](PreparedProcessor& p) { p.playHead.playing = false; });
    const auto stopped90 = render(
        [](PreparedProcessor& p)
        {
            p.playHead.playing = false;
            p.playHead.bpm = 90.0;
        });
    const auto noPlayHead = render([](PreparedProcessor& p) { p->setPlayHead(nullptr); });
    const auto noPosition90 = render(
        [](PreparedProcessor& p)
        {
            p.playHead.hasPosition = false;
            p.playHead.bpm = 90.0;
        });
    const auto noTempoPlaying = render([](PreparedProcessor& p) { p.playHead.hasTempo = false; });
    const auto playing120 = render([](PreparedProcessor&) {});

    // Tempo matters while stopped, and playing differs from stopped, so the equalities below can
    // tell the fallbacks apart.
    EXPECT_NE(stopped120, stopped90);
    EXPECT_NE(stopped120, playing120);
    // With no play head, the processor behaves as stopped at 120 BPM.
    EXPECT_EQ(noPlayHead, stopped120);
    EXPECT_EQ(noPosition90, stopped90); // a tempo without a position counts as stopped
    // A playing transport without a tempo falls back to 120 BPM.
    EXPECT_EQ(noTempoPlaying, playing120);
}

TEST(AudioCallback, CallBeforePrepareDoesNothing)
{
    JittleAudioProcessor processor;
    auto left = sine(256, rate48k, 440.0, 0.9f);
    auto right = left;
    const auto before = left;
    // Without prepareToPlay, the block must come back unchanged.
    processOnce(processor, left, right);
    EXPECT_EQ(left, before);
    EXPECT_EQ(right, before);
}

TEST(AudioCallback, IdleProcessorPassesAudioBitIdentical)
{
    PreparedProcessor p(rate48k, 512);
    auto left = sine(24000, rate48k, 440.0, 0.7f);
    // The ramp stays within ±0.79, under the 0.8 knee, so even the soft clip leaves it unchanged.
    auto right = ramp(24000, -0.79f, 0.79f);
    // 333 does not divide 24000, so the render also covers an uneven final block.
    auto out = renderThrough(*p, left, right, 333, &p.playHead, rate48k);
    EXPECT_EQ(out.left, left);
    EXPECT_EQ(out.right, right);
    EXPECT_EQ(p->activeSketchStep.load(), -1);
    EXPECT_EQ(p->activeEventKind.load(), 0);
}
