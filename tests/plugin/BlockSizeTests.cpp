/*
 * Checks that output does not depend on block size. For each case, a fresh processor renders three
 * seconds of stereo sine at 32 kHz in blocks of 4096, 512, 64 and 1 samples. Every left channel
 * must equal the first exactly. The cases cover idle and every replay fully on, each with the
 * transport stopped and playing.
 */
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
struct Case
{
    const char* label;
    bool playing;
    std::vector<std::pair<const char*, float>> values;
};

std::vector<Case> cases()
{
    // st_rate 3 at this tempo and rate starts a new step every 1024 samples.
    std::vector<std::pair<const char*, float>> replays{{"jt_half", 1.0f},    {"jt_repeat", 1.0f},
                                                       {"jt_reverse", 1.0f}, {"jt_stop", 1.0f},
                                                       {"jt_scratch", 1.0f}, {"st_rate", 3.0f}};
    return {
        {"idle, stopped", false, {}},
        {"idle, playing", true, {}},
        {"replays, stopped", false, replays},
        {"replays, playing", true, replays},
    };
}
} // namespace

// A bounce must equal playback whatever block size the host picks.
TEST(BlockSize, OutputDoesNotDependOnTheHostBlockSize)
{
    // 32 kHz at 234.375 BPM: a sixteenth is exactly 2048 samples, so every block's position is exact.
    const double rate = 32000.0;
    auto left = sine(3 * 32000, rate, 87.0, 0.6f);
    auto right = sine(3 * 32000, rate, 143.0, 0.6f, 1.0);
    for (const auto& c : cases())
    {
        std::vector<float> reference;
        // 4096 renders first and becomes the reference; preparing for 4096 lets every smaller size
        // fit.
        for (int block : {4096, 512, 64, 1})
        {
            PreparedProcessor p(rate, 4096);
            p.playHead.bpm = 234.375;
            p.playHead.playing = c.playing;
            for (const auto& [id, value] : c.values)
                setParameter(*p, id, value);
            auto out = renderThrough(*p, left, right, block, &p.playHead, rate, 1.5);
            if (reference.empty())
                reference = out.left;
            else
                EXPECT_EQ(out.left, reference) << c.label << " block " << block;
        }
    }
}
