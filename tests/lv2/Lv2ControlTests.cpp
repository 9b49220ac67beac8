/*
 * Checks that parameter changes reach the LV2 build at exactly the right sample: through control
 * ports between runs, through patch:Set events inside a run, and not at all when the port value is
 * not finite. Each test makes fresh Lv2TestHost instances, gives each the same scene through
 * setScene before its first process call, and feeds them slices of one test signal. The test then
 * joins the stereo outputs and compares them sample by sample with countDiffering, against the
 * offline renderer or against another host.
 */
#include "Lv2RenderComparison.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lv2_testing;

// A parameter's control port sets it from the first sample of the run where it changed, and a patch:Set
// sets it at its frame: cutting the run there or not makes no difference to a sample.
namespace
{
// Both the host and the renderer run at this rate, so 24000 frames are the renderer's "--at 0.5"
// seconds.
constexpr double rate = 48000.0;

// Everything on that a change of the rows below is heard through.
void setScene(Lv2TestHost& host)
{
    host.setPort("jt_repeat", 0.9f);
    host.setPort("jt_drive", 0.6f);
    host.setPort("jt_pan", 0.5f);
    host.setPort("st_rate", 2.0f);
}

// Each row's value must differ from the scene and from the default, since the test expects the
// change to be heard. For example, st_rate 0 differs from the scene's 2, and gain -12 differs from
// 0.
struct ChangeRow
{
    const char* id;
    float value;
    uint32_t frame;
};
const ChangeRow changes[] = {{"gain", -12.0f, 1000}, {"mix", 0.25f, 4097},    {"jt_filter", 1.0f, 333},
                             {"st_seed", 9.0f, 300}, {"st_rate", 0.0f, 1700}, {"bypass", 1.0f, 3000}};
} // namespace

// The renderer gets the scene through --set and both changes at 0.5 s. The host matches it with 50
// runs of 480 frames for each half (24000 / 480 = 50) and sets the ports between the halves.
TEST(Lv2Controls, APortChangeSoundsFromTheFirstSampleOfItsRunAsInTheRenderer)
{
    const auto input = testSignal(48000, rate);
    juce::String log;
    const auto rendered = renderOffline(input, rate,
                                        {"--block", "480", "--set", "jt_repeat=0.9", "--set", "jt_drive=0.6",
                                         "--set", "jt_pan=0.5", "--set", "st_rate=2", "--at", "0.5",
                                         "gain=-12", "--at", "0.5", "jt_reverse=0.7"},
                                        log);
    // An empty render means the renderer failed, so its log is printed then.
    ASSERT_EQ(rendered.size(), input.size()) << log;

    Lv2TestHost host;
    ASSERT_TRUE(host.ok());
    setScene(host);
    host.addPosition(0, playingFrom(0.0, 120.0f));
    Stereo output;
    const auto first = host.process(Stereo{{input.left.begin(), input.left.begin() + 24000},
                                           {input.right.begin(), input.right.begin() + 24000}},
                                    runsOf(480, 24000));
    // Both ports change between the two process calls, so their first effect falls on frame 24000,
    // the renderer's 0.5 s.
    host.setPort("gain", -12.0f);
    host.setPort("jt_reverse", 0.7f);
    const auto second = host.process(Stereo{{input.left.begin() + 24000, input.left.end()},
                                            {input.right.begin() + 24000, input.right.end()}},
                                     runsOf(480, 24000));
    output.left = first.left;
    output.left.insert(output.left.end(), second.left.begin(), second.left.end());
    output.right = first.right;
    output.right.insert(output.right.end(), second.right.begin(), second.right.end());
    // Exact equality over 48000 frames on both channels; a length mismatch returns -1 and fails
    // too.
    EXPECT_EQ(countDiffering(output, rendered), 0);
}

// "cut" splits the input at row.frame and sets the port between the two calls, while "whole" runs
// it once with a patch:Set at the same frame. Both hosts are fresh for each row.
TEST(Lv2Controls, ARunCutAtAChangeEqualsOneRunWithThePatchSetAtThatFrame)
{
    // Four steps of 1/16 at the free clock's 120 BPM, so that a new seed has steps to decide.
    const auto input = testSignal(24000, rate);
    Lv2TestHost unchangedHost;
    ASSERT_TRUE(unchangedHost.ok());
    setScene(unchangedHost);
    // One baseline, built without any change, serves every row.
    const auto unchanged = unchangedHost.process(input);
    for (const auto& row : changes)
    {
        Lv2TestHost cut, whole;
        setScene(cut);
        setScene(whole);
        const auto before = cut.process(Stereo{{input.left.begin(), input.left.begin() + row.frame},
                                               {input.right.begin(), input.right.begin() + row.frame}});
        cut.setPort(row.id, row.value);
        const auto after = cut.process(Stereo{{input.left.begin() + row.frame, input.left.end()},
                                              {input.right.begin() + row.frame, input.right.end()}});
        Stereo joined{before.left, before.right};
        joined.left.insert(joined.left.end(), after.left.begin(), after.left.end());
        joined.right.insert(joined.right.end(), after.right.begin(), after.right.end());

        whole.addPatchSet(row.frame, row.id, row.value);
        const auto wholeRun = whole.process(input);

        EXPECT_EQ(countDiffering(joined, wholeRun), 0) << row.id;
        // Not a sample before the frame moves, and the change is heard from there on.
        EXPECT_EQ(countDiffering(wholeRun, unchanged, 0, row.frame), 0) << row.id;
        EXPECT_GT(countDiffering(wholeRun, unchanged, row.frame), 0) << row.id;
    }
}

// The reference keeps gain at -9 for all 4096 frames. Each other host writes NaN, +inf or -inf
// into the port after 2048 frames, and its output must still match the reference exactly.
TEST(Lv2Controls, ANonFinitePortValueLeavesTheValueInForce)
{
    const auto input = testSignal(4096, rate);
    Lv2TestHost steady;
    ASSERT_TRUE(steady.ok());
    setScene(steady);
    steady.setPort("gain", -9.0f);
    const auto expected = steady.process(input, runsOf(512, 4096));
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
    {
        Lv2TestHost host;
        setScene(host);
        host.setPort("gain", -9.0f);
        auto output = host.process(Stereo{{input.left.begin(), input.left.begin() + 2048},
                                          {input.right.begin(), input.right.begin() + 2048}},
                                   runsOf(512, 2048));
        host.setPort("gain", bad);
        const auto rest = host.process(Stereo{{input.left.begin() + 2048, input.left.end()},
                                              {input.right.begin() + 2048, input.right.end()}},
                                       runsOf(512, 2048));
        output.left.insert(output.left.end(), rest.left.begin(), rest.left.end());
        output.right.insert(output.right.end(), rest.right.begin(), rest.right.end());
        EXPECT_EQ(countDiffering(output, expected), 0) << bad;
    }
}
