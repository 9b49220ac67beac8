/*
 * Checks a planned pattern run against the pattern_work limits before anything is walked or
 * rendered. It returns the first limit exceeded as an exit-2 error, or nothing when all of them
 * fit.
 */
#include "pattern/PatternWork.h"

std::optional<CommandLineError> checkPatternWork(const HostTimeline& host, int walks, bool withInput)
{
    using namespace pattern_work;
    const int64_t samples = host.totalSamples;
    // Ceiling division, because a partial last block still costs a host call: 1000 samples at
    // block 256 count as 4 blocks.
    const int64_t blocksPerPass = (samples + host.block - 1) / host.block;
    // A render of the input is one more pass over the timeline, on top of one walk per strip.
    const int64_t passes = walks + (withInput ? 1 : 0);
    const juce::String timeline =
        juce::String(samples) + " samples at " + juce::String(host.sampleRate) + " Hz";

    if (withInput && samples > mostSamplesRendered)
        return CommandLineError{"too long a timeline for --input: " + timeline + ", more than " +
                                    juce::String(mostSamplesRendered) + " (fewer --bars or a faster --bpm)",
                                2};
    if (samples * walks > mostSamplesWalked)
        return CommandLineError{"too long a walk: " + juce::String(walks) + " x " + timeline +
                                    ", more than " + juce::String(mostSamplesWalked) +
                                    " samples in all (fewer --bars or --seeds, or a faster --bpm)",
                                2};
    if (blocksPerPass * passes > mostHostBlocks)
        return CommandLineError{"too many host blocks: " + juce::String(blocksPerPass * passes) +
                                    " in all (--block " + juce::String(host.block) + "), more than " +
                                    juce::String(mostHostBlocks) +
                                    " (a larger --block, or fewer --bars or --seeds)",
                                2};
    return std::nullopt;
}
