/*
 * Checks that the processor's audio callback never reaches the heap, by opening a scoped
 * allocation counter around runs of processBlock calls and expecting it to stay at zero.
 * settings() supplies the parameter rows; for each row every test builds a fresh
 * PreparedProcessor, applies the row's values with setParameter and builds its input before the
 * counter is opened. Only the blocks themselves, with varying sizes and play-head states, fall
 * inside the counted scope. The first test shows the counter registers an ordinary new/delete, so
 * a zero count elsewhere is meaningful.
 */
#include "support/AllocationCounter.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// One row of the table: a label printed when a check fails, and the parameter id/value pairs
// applied before any audio runs.
struct Setting
{
    const char* label;
    std::vector<std::pair<const char*, float>> values;
};

// Every setting the tests drive: the idle path, each effect alone at full, the sketch in each
// mode, and everything at once.
std::vector<Setting> settings()
{
    // The idle row has no values, so the processor runs entirely at its defaults.
    std::vector<Setting> rows{{"idle", {}}};
    for (const char* id : ParameterTable::effectIds)
        rows.push_back({id, {{id, 1.0f}}});
    std::vector<std::pair<const char*, float>> heights;
    static const char* stepIds[] = {"st_sk0", "st_sk1", "st_sk2", "st_sk3", "st_sk5", "st_sk8", "st_sk13"};
    for (const char* id : stepIds)
        heights.push_back({id, 0.9f});
    // The three sketch rows share the same step heights and differ only in st_sketch_mode, set to
    // 0, 1 and 2.
    for (float mode : {0.0f, 1.0f, 2.0f})
    {
        // A copy, because heights is reused unchanged by each of the three mode rows.
        auto values = heights;
        values.push_back({"st_sketch", 1.0f});
        values.push_back({"st_sketch_mode", mode});
        rows.push_back({"sketch", values});
    }
    std::vector<std::pair<const char*, float>> everything{{"st_sketch", 0.7f}, {"st_rate", 2.0f}};
    for (const char* id : ParameterTable::effectIds)
        everything.push_back({id, 0.8f});
    rows.push_back({"everything", everything});
    rows.push_back({"free rate", {{"st_rate", 6.0f}, {"st_free_ms", 40.0f}, {"jt_repeat", 1.0f}}});
    rows.push_back({"mix and gain", {{"mix", 0.3f}, {"gain", 6.0f}, {"jt_drive", 1.0f}}});
    return rows;
}
} // namespace

TEST(RealtimeSafety, TheCounterSeesAllocations)
{
    ScopedAllocationCount allocations;
    auto* block = new std::vector<float>(64);
    delete block;
    // At least two, since both the vector object and its 64-float storage are allocated.
    EXPECT_GE(allocations.count(), 2u);
}

TEST(RealtimeSafety, ProcessBlockNeverAllocates)
{
    for (const auto& setting : settings())
        for (int channels : {1, 2})
            for (bool playing : {true, false})
            {
                // A new processor for every row, channel count and play state, so no earlier
                // combination's state carries over.
                PreparedProcessor p(44100.0, 256, channels);
                p.playHead.playing = playing;
                for (const auto& [id, value] : setting.values)
                    setParameter(*p, id, value);
                // The blocks below consume 256 + 1000 + 17 + 4096 + 1 + 4 × 256 = 6394 samples, so
                // the input must be at least that long.
                auto input = sine(44100, 44100.0, 140.0, 0.9f);
                std::vector<float> left = input, right = input;
                juce::MidiBuffer midi;
                // Opened only after preparation, parameter setting and the input copies, which are
                // allowed to allocate.
                ScopedAllocationCount allocations;
                // Host blocks larger than the prepared maximum, odd sizes, a bypass switch mid-way.
                int start = 0;
                for (int block : {256, 1000, 17, 4096, 1})
                {
                    float* ptrs[2] = {left.data() + start, right.data() + start};
                    // The buffer is built inside the counted scope, so wrapping the existing
                    // pointers must not allocate either.
                    juce::AudioBuffer<float> buffer(ptrs, channels, block);
                    // The position follows the samples consumed, one quarter note per 22050
                    // samples.
                    p.playHead.ppq = start / 22050.0;
                    p->processBlock(buffer, midi);
                    start += block;
                }
                // Parameter 34 is set through the host-facing list, then four more 256-sample
                // blocks run with it at 1.
                p->getParameters()[34]->setValue(1.0f);
                for (int i = 0; i < 4; ++i)
                {
                    float* ptrs[2] = {left.data() + start, right.data() + start};
                    juce::AudioBuffer<float> buffer(ptrs, channels, 256);
                    p->processBlock(buffer, midi);
                    start += 256;
                }
                EXPECT_EQ(allocations.count(), 0u) << setting.label << " channels " << channels;
            }
}

TEST(RealtimeSafety, NoAllocationThroughATickRoundingHostsPrerollStartJumpsAndTempoChange)
{
    for (const auto& setting : settings())
    {
        // Constructed with no channel count; the buffers below always pass two channels.
        PreparedProcessor p(48000.0, 512);
        p.playHead.hostTick = 1920;
        p.playHead.sampleRate = 48000.0;
        for (const auto& [id, value] : setting.values)
            setParameter(*p, id, value);
        const auto input = sine(512, 48000.0, 140.0, 0.9f);
        std::vector<float> left(512), right(512);
        juce::MidiBuffer midi;
        // As above, only the block calls are counted, not the setup.
        ScopedAllocationCount allocations;
        // Stopped, then playing from a position between two ticks, a loop back, a tempo change.
        const struct
        {
            // Two stopped blocks, then playing from 0.3001, a jump forward to 0.3214, a jump back
            // to 0.3001, and finally 0.33 at 97.3 bpm.
            bool playing;
            double ppq, bpm;
        } blocks[] = {{false, 0.3, 120.0},   {false, 0.3, 120.0},   {true, 0.3001, 120.0},
                      {true, 0.3214, 120.0}, {true, 0.3001, 120.0}, {true, 0.33, 97.3}};
        for (const auto& block : blocks)
        {
            // processBlock works in place, so each block is refilled with the same 512 input
            // samples first.
            std::copy(input.begin(), input.end(), left.begin());
            std::copy(input.begin(), input.end(), right.begin());
            float* ptrs[2] = {left.data(), right.data()};
            juce::AudioBuffer<float> buffer(ptrs, 2, 512);
            p.playHead.playing = block.playing;
            p.playHead.ppq = block.ppq;
            p.playHead.bpm = block.bpm;
            p->processBlock(buffer, midi);
        }
        EXPECT_EQ(allocations.count(), 0u) << setting.label;
    }
}
