#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace jittle
{
namespace
{

// 48 kHz at 120 BPM: a quarter note is 24000 samples, a 1/1920 tick 12.5.
constexpr double rate = 48000.0;
constexpr double bpm = 120.0;
constexpr double beatsPerSample = bpm / (rate * 60.0);

// How a host reports the song position of each call.
enum class Report
{
    exact,       // exact positions and sample counts
    ticks,       // positions rounded to 1/1920 quarter note, exact sample counts
    ticksClamped // rounded positions; the sample count of a negative position is 0 (JUCE's VST3 client)
};

// A transport that starts `rollIn` samples before the song's start over silence and plays `input` from
// position 0, in calls of `block` samples counted from its start; splitAtZero cuts the call that holds 0
// there, as a DAW's export does.
struct RollIn
{
    int rollIn = 0;
    int block = 512;
    bool splitAtZero = true;
    Report report = Report::exact;
};

double reported(Report report, int64_t sample)
{
    const double exact = static_cast<double>(sample) * beatsPerSample;
    return report == Report::exact ? exact : std::round(exact * 1920.0) / 1920.0;
}

double sampleCount(Report report, int64_t sample)
{
    return report == Report::ticksClamped ? static_cast<double>(std::max<int64_t>(sample, 0))
                                          : static_cast<double>(sample);
}

// What comes back from the song's start on.
testing_support::StereoSignal play(const EngineParams& params, const RollIn& host,
                                   const testing_support::StereoSignal& input)
{
    EffectEngine engine;
    engine.prepare(rate);
    engine.setParams(params);
    const auto total = static_cast<int64_t>(host.rollIn + input.size());
    std::vector<float> left(static_cast<size_t>(total)), right(static_cast<size_t>(total));
    std::copy(input.left.begin(), input.left.end(), left.begin() + host.rollIn);
    std::copy(input.right.begin(), input.right.end(), right.begin() + host.rollIn);

    for (int64_t done = 0; done < total;)
    {
        const int64_t song = done - host.rollIn;
        int64_t count = std::min<int64_t>(host.block, total - done);
        if (host.splitAtZero && song < 0 && song + count > 0)
            count = -song;
        engine.process(left.data() + done, right.data() + done, static_cast<int>(count), bpm,
                       reported(host.report, song), true, sampleCount(host.report, song));
        done += count;
    }
    return {std::vector<float>(left.begin() + host.rollIn, left.end()),
            std::vector<float>(right.begin() + host.rollIn, right.end())};
}

struct Sound
{
    std::string name;
    EngineParams params;
};

std::vector<Sound> sounds()
{
    EngineParams replays;
    replays.rateIndex = 2;
    replays.seed = 7;
    for (const Effect effect : {Effect::repeat, Effect::reverse, Effect::stop, Effect::scratch})
        replays.amounts[effect] = 0.8f;
    EngineParams halfAndSketch;
    halfAndSketch.rateIndex = 3;
    halfAndSketch.amounts[Effect::half] = 0.9f;
    halfAndSketch.sketchAmount = 0.8f;
    for (int k = 0; k < 16; ++k)
        halfAndSketch.sketchHeights[k] = (k % 4) * 0.25f;
    EngineParams tone;
    for (const Effect effect :
         {Effect::gate, Effect::pump, Effect::filter, Effect::drive, Effect::liquid, Effect::pan})
        tone.amounts[effect] = 0.7f;
    EngineParams freeRate = replays;
    freeRate.rateIndex = 6;
    freeRate.freeStepMs = 77.0f;
    freeRate.amounts[Effect::gate] = 1.0f;
    return {{"replays", replays},
            {"HALF and the sketch's delay", halfAndSketch},
            {"tone", tone},
            {"FREE", freeRate}};
}

TEST(EngineSongStart, ASilentRollInLeavesNoTraceFromTheSongsStartOn)
{
    // The roll-ins of a DAW's export at blocks of 1024, 1024 (a longer latency) and 64, and none; the
    // calls cut at 0 or running across it; exact, tick-rounded and clamped reports. Every one plays
    // from 0 exactly as a transport started at 0.
    const testing_support::StereoSignal input = testing_support::noiseSignal(60000, 0.5f);
    for (const Sound& sound : sounds())
    {
        const testing_support::StereoSignal atZero = play(sound.params, {0, 512, true, Report::exact}, input);
        ASSERT_NE(atZero.left, input.left) << sound.name;
        const RollIn hosts[] = {
            {1776, 1024, true, Report::ticksClamped}, {752, 1024, true, Report::ticksClamped},
            {48, 64, true, Report::ticksClamped},     {1776, 1024, true, Report::ticks},
            {752, 512, false, Report::ticks},         {48, 512, false, Report::exact},
            {1776, 512, false, Report::exact},        {0, 64, true, Report::ticksClamped},
            {96000 + 13, 333, false, Report::exact},
        };
        for (const RollIn& host : hosts)
        {
            const testing_support::StereoSignal out = play(sound.params, host, input);
            const std::string label = sound.name + ", roll-in " + std::to_string(host.rollIn) + ", block " +
                                      std::to_string(host.block) + (host.splitAtZero ? " cut at 0" : "") +
                                      ", report " + std::to_string(static_cast<int>(host.report));
            EXPECT_EQ(out.left, atZero.left) << label;
            EXPECT_EQ(out.right, atZero.right) << label;
        }
    }
}

// A replay decided in the step before 0 for several steps: the first seed that starts one of at
// least two steps there.
EngineParams replayBeforeTheSong(EffectEngine& probe)
{
    EngineParams p;
    p.rateIndex = 2;
    p.amounts[Effect::repeat] = 1.0f;
    for (p.seed = 1; p.seed < 500; ++p.seed)
    {
        probe.prepare(rate);
        probe.reset();
        probe.setParams(p);
        std::vector<float> l(600, 0.25f), r(600, 0.25f);
        // Step -1 starts 6000 samples before 0.
        probe.process(l.data(), r.data(), 600, bpm, -6000.0 * beatsPerSample, true, -6000.0);
        if (probe.getEvents().isActive() && probe.getEvents().getStepsLeft() >= 1)
            return p;
    }
    ADD_FAILURE() << "no seed starts a long replay at step -1";
    return p;
}

TEST(EngineSongStart, ARollInOverSoundPlaysOnAcrossZero)
{
    // Over real audio the transport's start stands: the replay decided before 0 still sounds after it,
    // where after a silent roll-in the song starts afresh.
    EffectEngine probe;
    const EngineParams p = replayBeforeTheSong(probe);
    for (const bool silentBefore : {false, true})
    {
        EffectEngine engine;
        engine.prepare(rate);
        engine.setParams(p);
        std::vector<float> l(12000, 0.25f), r(12000, 0.25f);
        if (silentBefore)
            std::fill_n(l.begin(), 6000, 0.0f), std::fill_n(r.begin(), 6000, 0.0f);
        engine.process(l.data(), r.data(), 6000, bpm, -6000.0 * beatsPerSample, true, -6000.0);
        const int64_t startBefore = engine.getEvents().getCurrent().start;
        engine.process(l.data() + 6000, r.data() + 6000, 100, bpm, 0.0, true, 0.0);
        const auto& events = engine.getEvents();
        if (silentBefore)
            EXPECT_TRUE(!events.isActive() || events.getCurrent().start == 6000) << "afresh at 0";
        else
            EXPECT_EQ(events.getCurrent().start, startBefore) << "the replay from step -1 runs on";
    }
}

TEST(EngineSongStart, AStartFoundEarlyIsTakenAgainWhereTheHostSplitsAtZero)
{
    // Rounded to ticks with no usable sample count, the roll-in of 752 reports -60 ticks for -60.16:
    // the running position reaches 0 two samples before the call ends. The next call reports exactly
    // 0, and the song starts there, not two samples early.
    const testing_support::StereoSignal input = testing_support::noiseSignal(30000, 0.5f);
    const EngineParams p = sounds().front().params;
    const testing_support::StereoSignal atZero = play(p, {0, 1024, true, Report::exact}, input);
    EffectEngine engine;
    engine.prepare(rate);
    engine.setParams(p);
    ASSERT_EQ(reported(Report::ticksClamped, -752), -60.0 / 1920.0);
    std::vector<float> silence(752);
    engine.process(silence.data(), std::vector<float>(752).data(), 752, bpm, -60.0 / 1920.0, true, 0.0);
    testing_support::StereoSignal out = input;
    testing_support::render(engine, out, 1024, testing_support::Host{rate, bpm, 0.0, true});
    EXPECT_EQ(out.left, atZero.left);
    EXPECT_EQ(out.right, atZero.right);
}

} // namespace
} // namespace jittle
