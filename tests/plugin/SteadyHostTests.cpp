#include "presets/FactoryPresets.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace testing_support;

// A DAW that rounds its reported song positions to 1/1920 of a quarter note (Ardour's ticks) while
// its position in samples stays exact, runs a pre-roll of stopped blocks before it rolls, and lets
// the user loop, locate and change tempo.
namespace
{
constexpr int ardourTicks = 1920;

void applySound(JittleAudioProcessor& processor, const juce::String& sound)
{
    if (const auto* preset = findFactoryPreset(sound))
    {
        for (const auto& [id, value] : preset->overrides)
            setParameter(processor, id, value);
        return;
    }
    if (sound == "replays")
        for (const char* id : {"jt_repeat", "jt_reverse", "jt_stop", "jt_scratch"})
            setParameter(processor, id, 1.0f);
    if (sound == "tone")
    {
        // PUMP, FILTER, LIQUID, DRIVE and the sketch (TIME, one and two sixteenths back).
        for (const auto& [id, value] : {std::pair<const char*, float>{"jt_pump", 1.0f},
                                        {"jt_filter", 0.8f},
                                        {"jt_liquid", 0.7f},
                                        {"jt_drive", 0.6f},
                                        {"st_sketch", 1.0f},
                                        {"st_sk1", 0.3f},
                                        {"st_sk2", 0.5f},
                                        {"st_sk6", 0.3f}})
            setParameter(processor, id, value);
    }
    if (sound == "clocked")
    {
        // Everything that follows the clock without replaying the history: what is left after a jump
        // settles once the smoothing and the filter have caught up. At "1/4" the pattern repeats every
        // 32 quarter notes, so a loop back by four bars lands on other decisions.
        for (const auto& [id, value] : {std::pair<const char*, float>{"jt_pump", 1.0f},
                                        {"jt_gate", 1.0f},
                                        {"jt_filter", 0.8f},
                                        {"jt_drive", 0.6f},
                                        {"jt_pan", 1.0f},
                                        {"st_sketch", 1.0f},
                                        {"st_sketch_mode", 1.0f},
                                        {"st_sk1", 1.0f},
                                        {"st_sk2", 0.5f},
                                        {"st_rate", 0.0f}})
            setParameter(processor, id, value);
    }
}

struct Input
{
    std::vector<float> left, right;
};

Input testInput(double rate, double seconds)
{
    const int length = static_cast<int>(rate * seconds);
    Input input{sine(length, rate, 110.0, 0.5f), std::vector<float>(static_cast<size_t>(length))};
    juce::Random random(3);
    for (size_t n = 0; n < input.right.size(); ++n)
        input.right[n] = 0.3f * (random.nextFloat() * 2.0f - 1.0f) + 0.4f * input.left[n];
    return input;
}

struct Host
{
    double rate = 48000.0;
    double bpm = 120.0;
    double ppq = 0.0;
    int tick = 0; // 0: exact positions
    int block = 512;
    int prerollSamples = 0;
};

void runStoppedSilence(JittleAudioProcessor& processor, TestPlayHead& playHead, int samples, int block)
{
    playHead.playing = false;
    std::vector<float> silence(static_cast<size_t>(samples));
    renderThrough(processor, silence, silence, block, &playHead, playHead.sampleRate, playHead.ppq);
    playHead.playing = true;
}

RenderResult render(const Host& host, const juce::String& sound, const Input& input)
{
    PreparedProcessor p(host.rate, host.block);
    p.playHead.bpm = host.bpm;
    p.playHead.hostTick = host.tick;
    p.playHead.sampleRate = host.rate;
    p.playHead.ppq = host.ppq;
    applySound(*p, sound);
    if (host.prerollSamples > 0)
        runStoppedSilence(*p, p.playHead, host.prerollSamples, host.block);
    return renderThrough(*p, input.left, input.right, host.block, &p.playHead, host.rate, host.ppq);
}

juce::String describe(const Host& host, const juce::String& sound)
{
    return sound + " at " + juce::String(host.rate) + " Hz, " + juce::String(host.bpm) + " BPM, ppq " +
           juce::String(host.ppq) + ", tick " + juce::String(host.tick) + ", block " +
           juce::String(host.block);
}
} // namespace

TEST(SteadyHost, TickRoundedRendersMatchTheExactRenderAtEveryBlockSize)
{
    for (const double rate : {44100.0, 48000.0})
    {
        const Input input = testInput(rate, 1.0);
        for (const double bpm : {120.0, 97.3, 174.0})
            for (const double ppq : {0.0, 0.0001}) // on a tick, and between two
                for (const char* sound : {"Stand Back", "replays"})
                {
                    const Host exact{rate, bpm, ppq, 0, 512};
                    const RenderResult reference = render(exact, sound, input);
                    for (const int block : {64, 256, 512, 1000, 1024, 2048})
                    {
                        Host tickHost = exact;
                        tickHost.tick = ardourTicks;
                        tickHost.block = block;
                        const RenderResult out = render(tickHost, sound, input);
                        EXPECT_TRUE(out.left == reference.left && out.right == reference.right)
                            << describe(tickHost, sound);
                    }
                }
    }
}

TEST(SteadyHost, PrerollDoesNotChangeWhatComesBackFromTheFirstPlayingSample)
{
    const double rate = 48000.0;
    const Input input = testInput(rate, 1.0);
    for (const double ppq : {2.3, -1.3})
        for (const int tick : {0, ardourTicks})
        {
            Host host{rate, 120.0, ppq, tick, 512};
            const RenderResult reference = render(host, "tone", input);
            for (const int preroll : {512, 7 * 512, static_cast<int>(2.0 * rate)})
            {
                host.prerollSamples = preroll;
                const RenderResult out = render(host, "tone", input);
                EXPECT_TRUE(out.left == reference.left && out.right == reference.right)
                    << describe(host, "tone") << ", preroll " << preroll;
            }
        }
}

TEST(SteadyHost, LoopsLocatesAndTempoChangesTakeEffectAtOnce)
{
    // A tick-rounding host plays from bar 3 for 0.75 s, then jumps; after the engine's crossfades and
    // smoothing what comes back is what a fresh render from the new position gives. The fresh render's
    // knob amounts ramp up from 0 and snap onto their targets only after about 230 ms (20 ms smoothing
    // down to 1e-5).
    const double rate = 48000.0;
    const int before = 36000, after = 48000, settled = 19200; // 400 ms to settle
    const Input input = testInput(rate, (before + after) / rate);
    const Input tail{std::vector<float>(input.left.begin() + before, input.left.end()),
                     std::vector<float>(input.right.begin() + before, input.right.end())};
    struct Row
    {
        const char* name;
        double ppqAfter, bpmAfter;
    };
    const double ppqAtJump = 8.0 + before * 120.0 / (rate * 60.0); // 9.5
    const Row rows[] = {
        {"loop back by four bars", ppqAtJump - 16.0, 120.0},
        {"locate forward", 37.123, 120.0},
        {"tempo change", ppqAtJump, 97.3},
    };
    const Input head{std::vector<float>(input.left.begin(), input.left.begin() + before),
                     std::vector<float>(input.right.begin(), input.right.begin() + before)};
    for (const Row& row : rows)
    {
        PreparedProcessor p(rate, 512);
        p.playHead.hostTick = ardourTicks;
        p.playHead.sampleRate = rate;
        applySound(*p, "clocked");
        renderThrough(*p, head.left, head.right, 512, &p.playHead, rate, 8.0);
        p.playHead.bpm = row.bpmAfter;
        const RenderResult continued =
            renderThrough(*p, tail.left, tail.right, 512, &p.playHead, rate, row.ppqAfter);

        PreparedProcessor fresh(rate, 512);
        fresh.playHead.hostTick = ardourTicks;
        fresh.playHead.sampleRate = rate;
        fresh.playHead.bpm = row.bpmAfter;
        applySound(*fresh, "clocked");
        const RenderResult reference =
            renderThrough(*fresh, tail.left, tail.right, 512, &fresh.playHead, rate, row.ppqAfter);

        float largest = 0.0f;
        for (size_t n = settled; n < tail.left.size(); ++n)
            largest = std::max({largest, std::abs(continued.left[n] - reference.left[n]),
                                std::abs(continued.right[n] - reference.right[n])});
        EXPECT_EQ(largest, 0.0f) << row.name;
    }
}
