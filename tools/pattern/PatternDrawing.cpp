/*
 * Draws the parts of a pattern picture into given rectangles: the beat and bar grid, bar numbers,
 * event spans with a glyph per kind, closed gates, half anchors and a colour legend. Every
 * horizontal position goes through xOf, which maps a sample linearly across the area over the
 * whole timeline, so layers drawn into areas with the same x and width line up. Grid and ruler
 * lines come from song positions turned back into samples, so a timeline that starts mid-bar still
 * draws them on the true beats and bars.
 */
#include "pattern/PatternDrawing.h"

#include "pattern/PatternColours.h"
#include "ui/components/Fonts.h"
#include "ui/components/Palette.h"

#include <cmath>

namespace PatternDrawing
{
namespace
{
int64_t sampleAtPpq(const Pattern& pattern, double ppq)
{
    // The inverse of HostTimeline::ppqAt, rounded to the nearest sample: at 120 BPM and 48 kHz,
    // one quarter note after the start is sample 24000.
    return static_cast<int64_t>(
        std::llround((ppq - pattern.host.ppqStart) * 60.0 * pattern.host.sampleRate / pattern.host.bpm));
}

// Calls draw(ppq) for every whole multiple of `every` quarter notes inside the timeline.
template <typename Draw> void forEachLine(const Pattern& pattern, double every, Draw&& draw)
{
    // The epsilon keeps a start that already sits on a line from being pushed to the next one; a
    // start at ppq 2.5 with every 1 gives a first line at 3.
    const double first = std::ceil(pattern.host.ppqStart / every - 1.0e-9) * every;
    const double last = pattern.host.ppqStart + pattern.host.quarterNotes();
    // A line that falls on the very end of the timeline, within the same epsilon, is still drawn.
    for (double ppq = first; ppq <= last + 1.0e-9; ppq += every)
        draw(ppq);
}

void drawRepeatGlyph(juce::Graphics& g, const Pattern& pattern, const PatternEvent& event,
                     juce::Rectangle<float> row, juce::Rectangle<float> body, juce::Colour colour)
{
    // The first loop plays the input as it arrives; every loop boundary after it jumps back.
    const float loopWidth = xOf(pattern, row, event.startSample + static_cast<int64_t>(event.first)) -
                            xOf(pattern, row, event.startSample);
    // Loops narrower than 2.5 pixels get no ticks, so a short loop does not fill the span solid.
    if (loopWidth < 2.5f)
        return;
    g.setColour(colour);
    // Ticks start one loop in, not at zero: a 12000-sample loop in a 48000-sample event draws
    // ticks at 12000, 24000 and 36000.
    for (double at = event.first; at < static_cast<double>(event.endSample - event.startSample);
         at += event.first)
    {
        const float x = xOf(pattern, row, event.startSample + static_cast<int64_t>(at));
        g.fillRect(x - 0.75f, body.getY() + 2.0f, 1.5f, body.getHeight() - 4.0f);
    }
}

void drawReverseGlyph(juce::Graphics& g, juce::Rectangle<float> body, juce::Colour colour)
{
    // Chevron half-height is at most 5 pixels, or 35% of the body when that is smaller.
    const float cy = body.getCentreY(), h = std::min(5.0f, body.getHeight() * 0.35f);
    g.setColour(colour);
    // Chevrons repeat every 11 pixels from 5 pixels in, and stop before one would cross the right
    // edge.
    for (float x = body.getX() + 5.0f; x + h + 2.0f < body.getRight(); x += 11.0f)
    {
        juce::Path chevron;
        chevron.startNewSubPath(x + h, cy - h);
        chevron.lineTo(x, cy);
        chevron.lineTo(x + h, cy + h);
        g.strokePath(chevron,
                     juce::PathStrokeType(1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void drawStopGlyph(juce::Graphics& g, const Pattern& pattern, const PatternEvent& event,
                   juce::Rectangle<float> row, juce::Rectangle<float> body, juce::Colour colour)
{
    // Playback speed falls from 1 to 0 over the duration; silence after it.
    const float x0 = body.getX();
    // The wedge ends where the stop's duration ends or at the span's right edge, whichever comes
    // first.
    const float x1 =
        std::min(body.getRight(), xOf(pattern, row, event.startSample + static_cast<int64_t>(event.first)));
    juce::Path wedge;
    wedge.startNewSubPath(x0, body.getY() + 2.0f);
    wedge.lineTo(x1, body.getBottom() - 1.0f);
    wedge.lineTo(x0, body.getBottom() - 1.0f);
    wedge.closeSubPath();
    g.setColour(colour.withAlpha(0.85f));
    g.fillPath(wedge);
}

void drawScratchGlyph(juce::Graphics& g, const Pattern& pattern, const PatternEvent& event,
                      juce::Rectangle<float> row, juce::Rectangle<float> body, juce::Colour colour)
{
    // The playback position swings back by the depth and returns once per period.
    juce::Path swing;
    const float top = body.getY() + 2.0f, depth = body.getHeight() - 4.0f;
    const float periodWidth = xOf(pattern, row, event.startSample + static_cast<int64_t>(event.first)) -
                              xOf(pattern, row, event.startSample);
    // Periods narrower than 3 pixels draw nothing.
    if (periodWidth < 3.0f)
        return;
    const float origin = xOf(pattern, row, event.startSample);
    for (float x = body.getX(); x <= body.getRight(); x += 1.0f)
    {
        // Phase counts from the event start, not from the body's edge one pixel in; y is at the
        // top at phase 0 and at top plus depth at phase 0.5.
        const float phase = (x - origin) / periodWidth;
        const float y = top + (0.5f - 0.5f * std::cos(juce::MathConstants<float>::twoPi * phase)) * depth;
        if (x == body.getX())
            swing.startNewSubPath(x, y);
        else
            swing.lineTo(x, y);
    }
    g.setColour(colour);
    g.strokePath(swing, juce::PathStrokeType(1.6f));
}
} // namespace

float xOf(const Pattern& pattern, juce::Rectangle<float> area, int64_t sample)
{
    // The max with 1 keeps an empty timeline from dividing by zero; sample 0 maps to the left edge
    // and totalSamples to the right.
    return area.getX() + area.getWidth() * static_cast<float>(sample) /
                             static_cast<float>(std::max<int64_t>(pattern.host.totalSamples, 1));
}

void drawGrid(juce::Graphics& g, const Pattern& pattern, juce::Rectangle<float> area, bool shadeSteps)
{
    if (shadeSteps)
    {
        for (const auto& step : pattern.steps)
        {
            // Only odd-numbered steps are shaded, giving alternating bands.
            if ((step.walked.stepIndex & 1) == 0)
                continue;
            const float x0 = xOf(pattern, area, step.walked.firstSample),
                        x1 = xOf(pattern, area, step.endSample);
            g.setColour(Palette::offWhite.withAlpha(0.025f));
            g.fillRect(juce::Rectangle<float>(x0, area.getY(), x1 - x0, area.getHeight()));
        }
        // Step start lines go over the shading, before the beat lines.
        g.setColour(Palette::line.withAlpha(0.45f));
        for (const auto& step : pattern.steps)
            g.fillRect(xOf(pattern, area, step.walked.firstSample), area.getY(), 1.0f, area.getHeight());
    }
    // Beat lines first, then wider bar lines every four quarter notes drawn over them.
    g.setColour(Palette::line);
    forEachLine(
        pattern, 1.0,
        [&](double ppq)
        { g.fillRect(xOf(pattern, area, sampleAtPpq(pattern, ppq)), area.getY(), 1.0f, area.getHeight()); });
    g.setColour(Palette::greyViolet.withAlpha(0.75f));
    forEachLine(pattern, 4.0,
                [&](double ppq) {
                    g.fillRect(xOf(pattern, area, sampleAtPpq(pattern, ppq)) - 0.5f, area.getY(), 2.0f,
                               area.getHeight());
                });
}

void drawBarNumbers(juce::Graphics& g, const Pattern& pattern, juce::Rectangle<float> ruler)
{
    g.setFont(makeFont(13.0f, juce::Font::bold));
    forEachLine(pattern, 4.0,
                [&](double ppq)
                {
                    const float x = xOf(pattern, ruler, sampleAtPpq(pattern, ppq));
                    // Bars count from 1: ppq 8 gives bar 3, and the epsilon keeps 7.9999999999 in
                    // bar 3 as well; ppq -4 gives pre-roll bar 0.
                    const auto bar = static_cast<int64_t>(std::floor(ppq / 4.0 + 1.0e-9)) + 1;
                    g.setColour(Palette::offWhite);
                    g.drawText(juce::String(bar),
                               juce::Rectangle<float>(x + 4.0f, ruler.getY(), 40.0f, ruler.getHeight()),
                               juce::Justification::centredLeft);
                });
    g.setColour(Palette::greyViolet);
    forEachLine(pattern, 1.0,
                [&](double ppq)
                {
                    const float x = xOf(pattern, ruler, sampleAtPpq(pattern, ppq));
                    // Beat ticks are 5 pixels tall at the bottom of the ruler.
                    g.fillRect(x, ruler.getBottom() - 5.0f, 1.0f, 5.0f);
                });
}

void drawEvent(juce::Graphics& g, const Pattern& pattern, const PatternEvent& event,
               juce::Rectangle<float> row, bool withGlyph)
{
    const auto colour = PatternColours::forEvent(event.kind);
    // Spans are inset one pixel on each side so neighbouring events stay apart, and are kept at
    // least one pixel wide.
    const float x0 = xOf(pattern, row, event.startSample) + 1.0f;
    const float x1 = xOf(pattern, row, event.endSample) - 1.0f;
    const juce::Rectangle<float> span(x0, row.getY(), std::max(x1 - x0, 1.0f), row.getHeight());
    g.setColour(colour.withAlpha(0.22f));
    g.fillRect(span);
    g.setColour(colour);
    // A solid 3-pixel band on top and a 1.5-pixel left edge mark the event; the glyph goes in the
    // body below the band.
    g.fillRect(span.withHeight(3.0f));
    g.fillRect(span.withWidth(1.5f));
    if (!withGlyph)
        return;
    const auto body = span.withTrimmedTop(3.0f);
    // Glyph positions are computed against the whole row, so the clip, restored when clip goes out
    // of scope, keeps them inside this event's body.
    juce::Graphics::ScopedSaveState clip(g);
    g.reduceClipRegion(body.toNearestInt());
    switch (event.kind)
    {
    case jittle::EventKind::Repeat:
        drawRepeatGlyph(g, pattern, event, row, body, colour);
        break;
    case jittle::EventKind::Reverse:
        drawReverseGlyph(g, body, colour);
        break;
    case jittle::EventKind::Stop:
        drawStopGlyph(g, pattern, event, row, body, colour);
        break;
    case jittle::EventKind::Scratch:
        drawScratchGlyph(g, pattern, event, row, body, colour);
        break;
    // Half gets no glyph here; its anchors are drawn by drawHalfAnchors.
    case jittle::EventKind::Half:
    case jittle::EventKind::None:
        break;
    }
}

void drawClosedGates(juce::Graphics& g, const Pattern& pattern, juce::Rectangle<float> row)
{
    g.setColour(PatternColours::gateClosed);
    for (const auto& step : pattern.steps)
    {
        // A gate counts as closed only at exactly 0, through Pattern::gateClosed.
        if (!pattern.gateClosed(step))
            continue;
        const float x0 = xOf(pattern, row, step.walked.firstSample) + 1.0f;
        const float x1 = xOf(pattern, row, step.endSample) - 1.0f;
        g.fillRect(juce::Rectangle<float>(x0, row.getY(), std::max(x1 - x0, 1.0f), row.getHeight()));
    }
}

void drawHalfAnchors(juce::Graphics& g, const Pattern& pattern, juce::Rectangle<float> row, bool withLag)
{
    const auto colour = PatternColours::forEvent(jittle::EventKind::Half);
    std::vector<int64_t> anchors;
    // Anchor positions are gathered first so each lag triangle can reach the next anchor, or the
    // timeline end for the last one.
    for (const auto& step : pattern.steps)
        if (step.walked.halfAnchor)
            anchors.push_back(step.walked.firstSample);
    for (size_t i = 0; i < anchors.size(); ++i)
    {
        const float x0 = xOf(pattern, row, anchors[i]);
        const float x1 =
            xOf(pattern, row, i + 1 < anchors.size() ? anchors[i + 1] : pattern.host.totalSamples);
        if (withLag)
        {
            juce::Path lag;
            // The lag triangle rises from the anchor's bottom to 4 pixels below the row's top at
            // the next anchor.
            lag.startNewSubPath(x0, row.getBottom());
            lag.lineTo(x1, row.getY() + 4.0f);
            lag.lineTo(x1, row.getBottom());
            lag.closeSubPath();
            g.setColour(colour.withAlpha(0.25f));
            g.fillPath(lag);
        }
        juce::Path marker;
        // A downward triangle and a thin line mark the anchor itself, drawn over the lag.
        marker.addTriangle(x0 - 4.0f, row.getY(), x0 + 4.0f, row.getY(), x0, row.getY() + 7.0f);
        g.setColour(colour);
        g.fillPath(marker);
        g.fillRect(x0 - 0.75f, row.getY(), 1.5f, row.getHeight());
    }
}

void drawLegend(juce::Graphics& g, juce::Rectangle<float> area, int sketchMode,
                const juce::String& sketchModeName, bool withWaveforms)
{
    struct Item
    {
        juce::String name;
        juce::Colour colour;
    };
    // Items are laid out left to right in this order; a negative sketchMode leaves the sketch item
    // out, and the waveform item joins only when asked for.
    std::vector<Item> items{{"REPEAT", PatternColours::forEvent(jittle::EventKind::Repeat)},
                            {"REVERSE", PatternColours::forEvent(jittle::EventKind::Reverse)},
                            {"STOP", PatternColours::forEvent(jittle::EventKind::Stop)},
                            {"SCRATCH", PatternColours::forEvent(jittle::EventKind::Scratch)},
                            {"GATE closed", PatternColours::gateClosed},
                            {"HALF anchor", PatternColours::forEvent(jittle::EventKind::Half)}};
    if (sketchMode >= 0)
        items.push_back({"SKETCH " + sketchModeName, PatternColours::forSketchMode(sketchMode)});
    if (withWaveforms)
        items.push_back({"OUTPUT outside replays", Palette::offWhite});

    const auto font = makeFont(12.5f, juce::Font::bold);
    g.setFont(font);
    float x = area.getX();
    const float cy = area.getCentreY();
    for (const auto& item : items)
    {
        g.setColour(item.colour);
        g.fillRoundedRectangle(x, cy - 6.0f, 12.0f, 12.0f, 2.5f);
        x += 18.0f;
        // Each label's width is measured with the same font plus 4 pixels, and the next swatch
        // starts 22 pixels past it.
        const float textWidth = static_cast<float>(font.getStringWidth(item.name)) + 4.0f;
        g.setColour(Palette::offWhite.withAlpha(0.85f));
        g.drawText(item.name, juce::Rectangle<float>(x, cy - 9.0f, textWidth, 18.0f),
                   juce::Justification::centredLeft);
        x += textWidth + 22.0f;
    }
}
} // namespace PatternDrawing
