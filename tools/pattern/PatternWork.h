#pragma once

#include "common/CommandLineError.h"
#include "pattern/Pattern.h"

#include <optional>

// How much one run may take on, so that no tempo, position, rate or block size makes it run for
// minutes or exhaust memory. A walk costs a few nanoseconds per sample and more per host block; a
// render through the processor (with --input) far more per sample, and it holds the timeline in
// memory several times over.
namespace pattern_work
{
constexpr int64_t mostSamplesWalked = int64_t{1} << 28;   // over every strip: a few seconds
constexpr int64_t mostHostBlocks = int64_t{1} << 22;      // the walks' and the render's together
constexpr int64_t mostSamplesRendered = int64_t{1} << 25; // 64 bars at 30 BPM and 48 kHz fit
} // namespace pattern_work

// Refuses (one line, exit 2) a run whose walks over `walks` strips would go past the limits above; with
// an input, its walk hears it and the picture renders it, both holding the whole timeline in memory.
std::optional<CommandLineError> checkPatternWork(const HostTimeline& host, int walks, bool withInput);
