#include "Lv2RenderComparison.h"

#include <gtest/gtest.h>

using namespace lv2_testing;

// The host sends a time:Position only when its transport jumps or changes speed or tempo; between them
// the position runs on, so one position at the start gives what jittle-render plays with the host's
// position told at every block.
namespace
{
constexpr double rate = 48000.0;

const juce::StringArray renderSettings{"--set", "jt_repeat=1", "--set", "jt_reverse=0.5",
                                       "--set", "st_rate=2",   "--set", "jt_drive=0.7",
                                       "--set", "jt_pan=0.5"};

void setScene(Lv2TestHost& host)
{
    host.setPort("jt_repeat", 1.0f);
    host.setPort("jt_reverse", 0.5f);
    host.setPort("st_rate", 2.0f);
    host.setPort("jt_drive", 0.7f);
    host.setPort("jt_pan", 0.5f);
}

Stereo playedWith(const Position& position, const Stereo& input)
{
    Lv2TestHost host;
    if (!host.ok())
        return {};
    setScene(host);
    host.addPosition(0, position);
    return host.process(input, runsOf(512, input.size()));
}
} // namespace

TEST(Lv2Transport, OnePositionAtTheStartPlaysAsTheRendererWithAPositionEveryBlock)
{
    const auto input = testSignal(48000, rate);
    juce::String log;
    auto arguments = renderSettings;
    arguments.addArray({"--bpm", "128", "--ppq", "1.3", "--block", "512"});
    const auto rendered = renderOffline(input, rate, arguments, log);
    ASSERT_EQ(rendered.size(), input.size()) << log;
    arguments.add("--stopped");
    const auto stopped = renderOffline(input, rate, arguments, log);
    ASSERT_EQ(stopped.size(), input.size()) << log;

    const auto played = playedWith(playingFrom(1.3, 128.0f), input);
    EXPECT_EQ(countDiffering(played, rendered), 0) << "from sample " << firstDiffering(played, rendered);
    EXPECT_GT(countDiffering(played, stopped), 0);

    auto halted = playingFrom(1.3, 128.0f);
    halted.speed = 0.0f;
    EXPECT_EQ(countDiffering(playedWith(halted, input), stopped), 0);
}

// The host's beats are in its beat unit, and it may give the bar and the beat in it instead of the
// running beat: every form of the same quarter note and tempo plays alike.
TEST(Lv2Transport, EveryFormOfTheSamePositionPlaysAlike)
{
    const auto input = testSignal(24000, rate);
    const auto reference = playedWith(playingFrom(5.25, 128.0f), input);
    ASSERT_EQ(reference.size(), input.size());

    auto eighths = playingFrom(10.5, 256.0f);
    eighths.beatUnit = 8;
    eighths.beatsPerBar = 8.0f;
    auto barAndBeat = playingFrom(0.0, 128.0f);
    barAndBeat.beat.reset();
    barAndBeat.bar = 1;
    barAndBeat.barBeat = 1.25f;
    auto otherStart = playingFrom(5.5, 128.0f);
    const std::pair<const char*, Position> forms[] = {{"eighth notes", eighths},
                                                      {"bar and beat", barAndBeat}};
    for (const auto& [label, position] : forms)
        EXPECT_EQ(countDiffering(playedWith(position, input), reference), 0) << label;
    EXPECT_GT(countDiffering(playedWith(otherStart, input), reference), 0);
}

// Before any position the plug-in runs on its own clock, as with a host that has no play head.
TEST(Lv2Transport, WithoutAnyPositionItRunsOnItsOwnClock)
{
    const auto input = testSignal(24000, rate);
    juce::String log;
    auto arguments = renderSettings;
    arguments.addArray({"--no-playhead", "--block", "512"});
    const auto rendered = renderOffline(input, rate, arguments, log);
    ASSERT_EQ(rendered.size(), input.size()) << log;
    Lv2TestHost host;
    ASSERT_TRUE(host.ok());
    setScene(host);
    const auto played = host.process(input, runsOf(512, input.size()));
    EXPECT_EQ(countDiffering(played, rendered), 0) << "from sample " << firstDiffering(played, rendered);
}
