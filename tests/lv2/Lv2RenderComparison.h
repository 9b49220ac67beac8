#pragma once

#include "Lv2TestHost.h"
#include "support/RendererRun.h"

namespace lv2_testing
{
// jittle-render's output for the input and its arguments; empty when the renderer failed.
inline Stereo renderOffline(const Stereo& input, double rate, const juce::StringArray& arguments,
                            juce::String& log)
{
    juce::AudioBuffer<float> audio(2, static_cast<int>(input.size()));
    audio.copyFrom(0, 0, input.left.data(), audio.getNumSamples());
    audio.copyFrom(1, 0, input.right.data(), audio.getNumSamples());
    const auto rendered =
        testing_support::renderThrough(juce::File(JITTLE_RENDER_PATH), audio, rate, arguments, log);
    if (rendered.getNumSamples() == 0)
        return {};
    Stereo out;
    out.left.assign(rendered.getReadPointer(0), rendered.getReadPointer(0) + rendered.getNumSamples());
    out.right.assign(rendered.getReadPointer(1), rendered.getReadPointer(1) + rendered.getNumSamples());
    return out;
}

// The samples where two renders differ, over both channels; -1 when their lengths differ.
inline int countDiffering(const Stereo& a, const Stereo& b, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (std::size_t i = from; i < std::min(to, a.size()); ++i)
        differing += (a.left[i] != b.left[i] ? 1 : 0) + (a.right[i] != b.right[i] ? 1 : 0);
    return differing;
}

// The first sample where two renders differ, for the failure messages; -1 when none does.
inline long firstDiffering(const Stereo& a, const Stereo& b)
{
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a.left[i] != b.left[i] || a.right[i] != b.right[i])
            return static_cast<long>(i);
    return -1;
}

// Runs of the given length covering total frames, the last one shorter.
inline std::vector<uint32_t> runsOf(uint32_t length, std::size_t total)
{
    std::vector<uint32_t> runs(total / length, length);
    if (total % length != 0)
        runs.push_back(static_cast<uint32_t>(total % length));
    return runs;
}
} // namespace lv2_testing
