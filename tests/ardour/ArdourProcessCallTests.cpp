// What Ardour hands the plug-in when it exports: the process calls of the track as the log DSP
// before Jittle records them, at the buffer sizes users pick.
#include "ArdourSession.h"
#include "AudioComparison.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ardour_tests;

namespace
{
// A call at the position, with the quarter-note position Ardour's tempo map gives it at a constant
// tempo, in its beats and 1920 ticks a beat, rounded to the nearest tick.
ProcessCall call(int samples, juce::int64 position, bool rolling, double bpm)
{
    const auto ticks =
        static_cast<int>(std::llround(static_cast<double>(position) * bpm * 1920.0 / (60.0 * 48000.0)));
    return {samples,      position,     rolling,
            ticks / 1920, ticks % 1920, static_cast<int>(std::lround(bpm * 1000.0))};
}
} // namespace

// Ardour 7.3 with the dummy backend compensates no latency here, so it has no pre-roll: the export
// starts from stopped calls at the session start, rolls from sample 0 in whole buffers up to the
// buffer that holds the range's last sample, then stops (now and then for a call or two at the
// range's end, or where the transport is while it locates back under load) and returns to the start.
TEST(ArdourProcessCalls, ExportRollsFromSampleZeroInWholeBuffers)
{
    struct Row
    {
        int bufferSize;
        double bpm;
    };
    for (const auto& row : {Row{64, 120.0}, Row{256, 97.3}, Row{1024, 120.0}, Row{2048, 97.3}})
    {
        SCOPED_TRACE("buffer " + juce::String(row.bufferSize) + " at " + juce::String(row.bpm) + " BPM");
        SessionPlan plan;
        plan.input = oneBarLoop();
        plan.plugin = PluginFormat::vst3;
        plan.tempo = row.bpm;
        plan.bufferSize = row.bufferSize;
        plan.logProcessCalls = true;
        plan.passes = {{"export", true, false}};
        const auto result = runSession(plan);
        ASSERT_TRUE(result.ok()) << result.failure;
        const auto& log = result.passes.at("export").calls;

        for (const char* latency : {"worst_preroll", "worst_output", "track_signal", "track_playback"})
            EXPECT_EQ(log.latencies.count(latency) == 1 ? log.latencies.at(latency) : -1, 0) << latency;

        const int length = plan.input.getNumSamples();
        const auto atStart = call(row.bufferSize, 0, false, row.bpm);
        std::vector<ProcessCall> rolling;
        for (juce::int64 position = 0; position < length; position += row.bufferSize)
            rolling.push_back(call(row.bufferSize, position, true, row.bpm));

        const auto& calls = log.calls;
        size_t k = 0;
        while (k < calls.size() && calls[k] == atStart)
            ++k;
        EXPECT_GE(k, 1u) << "no stopped call before the export rolled";
        ASSERT_GE(calls.size() - k, rolling.size());
        EXPECT_EQ(std::vector<ProcessCall>(calls.begin() + static_cast<long>(k),
                                           calls.begin() + static_cast<long>(k + rolling.size())),
                  rolling);
        // After the range Ardour only stops: where it lands while it locates back to the start
        // depends on the machine's load, so only that nothing rolls is checked.
        k += rolling.size();
        while (k < calls.size() && !calls[k].rolling)
            ++k;
        EXPECT_EQ(k, calls.size()) << "call " << k << " of " << calls.size() << " is "
                                   << (k < calls.size() ? calls[k] : ProcessCall{});
    }
}
