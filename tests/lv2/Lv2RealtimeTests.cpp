/*
 * Checks that the plug-in's LV2 run call stays realtime-clean, using RealtimeWatch. Inside
 * measure(), the watch counts allocations and locks, and system calls too where a seccomp filter
 * can be installed. The first test shows that the watch registers each kind when it happens. The
 * second drives hosts through varied runs but puts only runOnly inside measure, so setting ports,
 * queueing events and copying buffers are not counted.
 */
#include "Lv2TestHost.h"
#include "RealtimeWatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <mutex>
#include <unistd.h>

using namespace lv2_testing;

namespace
{
// The volatile store keeps each allocation visible, so the calls below stay in the measured code.
void* volatile allocated = nullptr;
} // namespace

TEST(Lv2Realtime, TheWatchSeesAllocationsLocksAndSystemCalls)
{
    std::mutex mutex;
    const auto counts = RealtimeWatch::watch(
        [&](RealtimeWatch& watch)
        {
            watch.measure(
                [&]
                {
                    allocated = std::malloc(64);
                    std::free(allocated);
                    allocated = new int(3);
                    delete static_cast<int*>(allocated);
                    const std::lock_guard<std::mutex> hold(mutex);
                    (void)getppid();
                });
        });
    // The malloc and the new each count once, hence at least two.
    EXPECT_GE(counts.allocations, 2u);
    EXPECT_GE(counts.locks, 1u);
    // System calls are asserted only where the watch could install its filter.
    if (RealtimeWatch::systemCallsWatched())
    {
        EXPECT_GE(counts.systemCalls, 1u);
    }
}

// run() never allocates, locks or calls the system: with control ports changing, events of every
// kind at their frames, runs longer than the host's largest block, the host's bypass and free-wheeling.
TEST(Lv2Realtime, RunAllocatesLocksAndCallsNothing)
{
    // One host is told its largest block is 512 and the other gets no maximum; with the first, the
    // runs of 3000, 9000 and 4096 exceed it.
    for (std::optional<int64_t> maxBlock : {std::optional<int64_t>(512), std::optional<int64_t>()})
    {
        Lv2TestHost::Options options;
        options.maxBlockLength = maxBlock;
        Lv2TestHost host(options);
        ASSERT_TRUE(host.ok());
        host.activate();
        const auto input = testSignal(Lv2TestHost::capacity, 48000.0);
        const auto counts = RealtimeWatch::watch(
            [&](RealtimeWatch& watch)
            {
                Stereo output{std::vector<float>(input.size()), std::vector<float>(input.size())};
                const uint32_t runs[] = {512, 1, 3000, 17, 9000, 512, 64, 4096};
                int step = 0;
                for (uint32_t frames : runs)
                {
                    // step runs 1..8: step 3 writes NaN to jt_filter, step 5 turns the host's
                    // enabled off, step 6 sets free-wheeling and step 7 the Bypass parameter.
                    // st_rate cycles 1..6, then 0 at step 7.
                    ++step;
                    host.setPort("jt_repeat", 0.1f * static_cast<float>(step % 10));
                    host.setPort("st_rate", static_cast<float>(step % 7));
                    host.setPort("st_sketch", 0.7f);
                    host.setPort("jt_filter", step == 3 ? std::numeric_limits<float>::quiet_NaN() : 0.5f);
                    host.setPort("enabled", step == 5 ? 0.0f : 1.0f);
                    host.setPort("freeWheeling", step == 6 ? 1.0f : 0.0f);
                    host.setPort("bypass", step == 7 ? 1.0f : 0.0f);
                    // Every run carries a position at frame 0, a patch:Set at half and a second
                    // position at a third, e.g. 1500 and 1000 for the 3000-frame run; in the
                    // 1-frame run all three fall on frame 0.
                    host.addPosition(0, playingFrom(0.5 * step, 100.0f + static_cast<float>(step)));
                    host.addPatchSet(frames / 2, "jt_gate", 0.4f);
                    host.addPosition(frames / 3, playingFrom(7.0, 90.0f));
                    host.loadInput(input, 0, frames);
                    watch.measure([&] { host.runOnly(frames); });
                    host.readOutput(output, 0, frames);
                    // Events are cleared after each run, so the next run gets only its own.
                    host.clearEvents();
                }
            });
        EXPECT_EQ(counts.allocations, 0u);
        EXPECT_EQ(counts.locks, 0u);
        if (RealtimeWatch::systemCallsWatched())
        {
            EXPECT_EQ(counts.systemCalls, 0u) << "first: system call " << counts.firstSystemCall;
        }
        else
        {
            // Where seccomp is not available, the test fails instead of passing with system calls
            // unchecked.
            ADD_FAILURE() << "the kernel gives no seccomp filter here: system calls were not watched";
        }
    }
}
