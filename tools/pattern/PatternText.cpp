/*
 * Builds the tab-separated text form of a pattern: two '#' lines, then one row per step. Each row
 * is read from the step's walked record, with its position and seconds taken from the host
 * timeline at the step's first sample.
 */
#include "pattern/PatternText.h"

juce::String patternText(const Pattern& pattern, const PatternCaption& caption)
{
    juce::String text;
    text << "# " << caption.oneLine() << "  PPQ " << juce::String(pattern.host.ppqStart) << "\n";
    text << "# step\tposition\tseconds\tevent\tsteps\tgate\thalf\n";
    for (const auto& step : pattern.steps)
    {
        const auto& w = step.walked;
        const auto& decision = w.decision;
        // A step that neither starts nor continues an event keeps '-' in both columns; a held step
        // shows "held" but no length, which belongs only to the row where the event starts.
        juce::String event = "-", steps = "-";
        if (decision.action == jittle::EventAction::Start)
        {
            event = eventName(decision.kind);
            steps = juce::String(decision.steps);
        }
        else if (decision.action == jittle::EventAction::Continue)
            event = "held";
        text << w.stepIndex << "\t" << musicalPosition(pattern.host.ppqAt(w.firstSample)) << "\t"
             << juce::String(pattern.host.secondsAt(w.firstSample), 6) << "\t" << event << "\t" << steps
             << "\t" << (pattern.gateClosed(step) ? "closed" : "open") << "\t"
             << (w.halfAnchor ? "anchor" : "-") << "\n";
    }
    return text;
}
