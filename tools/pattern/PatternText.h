#pragma once

#include "pattern/Pattern.h"
#include "pattern/PatternCaption.h"

// The pattern as lines for scripts: a commented caption and column header, then one line per step:
// step index, bar.beat.sixteenth, seconds from the start, the event that starts there ("held" when the
// running one holds the step, "-" when none), its length in steps, the gate, and "anchor" where HALF
// starts again from the live input.
juce::String patternText(const Pattern& pattern, const PatternCaption& caption);
