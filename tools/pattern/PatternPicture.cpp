/*
 * Paints the two pictures the tool writes: one pattern laid out as lanes over a bar grid, and a
 * sheet of seeds with a small timeline strip for each. Both start from a filled background and a
 * three-line header, draw the shared grid and event shapes through PatternDrawing, and end with a
 * legend. A single pattern gets one lane per effect, labelled from the parameter table and dimmed
 * when that effect's amount is off, then a sketch row and, when rendered audio is given, the input
 * and output waveforms. Horizontal positions come from the pattern's host timeline.
 */
#include "pattern/PatternPicture.h"

#include "pattern/PatternColours.h"
#include "pattern/PatternDrawing.h"
#include "pattern/PatternLayout.h"
#include "state/ParameterTable.h"
#include "ui/components/Fonts.h"
#include "ui/components/Palette.h"

#include <cmath>

namespace
{
using PatternDrawing::xOf;

// The effect each lane shows, by lane.
constexpr jittle::Effect laneEffects[PatternLayout::numLanes] = {
    jittle::Effect::repeat,  jittle::Effect::reverse, jittle::Effect::stop,
    jittle::Effect::scratch, jittle::Effect::gate,    jittle::Effect::half};

// The lane is indexed by PatternLayout::Lane and must be below numLanes, because laneEffects holds
// one entry per lane.
const char* laneName(int lane)
{
    return ParameterTable::rowOf(laneEffects[lane]).panelName;
}

float laneAmount(const jittle::EngineParams& p, int lane)
{
    return p.amounts[laneEffects[lane]];
}

juce::Colour laneColour(int lane)
{
    // GATE's lane takes the closed-gate colour; each other lane takes its event's colour, with
    // HALF as the default.
    switch (lane)
    {
    case PatternLayout::repeatLane:
        return PatternColours::forEvent(jittle::EventKind::Repeat);
    case PatternLayout::reverseLane:
        return PatternColours::forEvent(jittle::EventKind::Reverse);
    case PatternLayout::stopLane:
        return PatternColours::forEvent(jittle::EventKind::Stop);
    case PatternLayout::scratchLane:
        return PatternColours::forEvent(jittle::EventKind::Scratch);
    case PatternLayout::gateLane:
        return PatternColours::gateClosed;
    default:
        return PatternColours::forEvent(jittle::EventKind::Half);
    }
}

int laneOf(jittle::EventKind kind)
{
    // REPEAT, and any kind not listed, is drawn in the REPEAT lane.
    switch (kind)
    {
    case jittle::EventKind::Reverse:
        return PatternLayout::reverseLane;
    case jittle::EventKind::Stop:
        return PatternLayout::stopLane;
    case jittle::EventKind::Scratch:
        return PatternLayout::scratchLane;
    default:
        return PatternLayout::repeatLane;
    }
}

void paintBackground(juce::Graphics& g, int width, int height)
{
    // Ink fills the whole image, then a surface panel inset 8 px with 12 px corners; the outline
    // sits half a pixel further in so its 1 px stroke lands on whole pixels.
    g.fillAll(Palette::ink);
    g.setColour(Palette::surface);
    g.fillRoundedRectangle(8.0f, 8.0f, static_cast<float>(width - 16), static_cast<float>(height - 16),
                           12.0f);
    g.setColour(Palette::line);
    g.drawRoundedRectangle(8.5f, 8.5f, static_cast<float>(width - 17), static_cast<float>(height - 17), 12.0f,
                           1.0f);
}

void paintHeader(juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                 const juce::String& line1, const juce::String& line2)
{
    // Rows are cut from the top: 28 px for the title, 8 px holding the cyan rule, then 20 px and
    // 18 px lines, 74 px in all, which fits in both the 76 px and 80 px headers.
    auto r = area.toFloat();
    g.setColour(Palette::offWhite);
    g.setFont(makeFont(22.0f, juce::Font::bold));
    g.drawText(title, r.removeFromTop(28.0f), juce::Justification::centredLeft);
    g.setColour(Palette::cyan);
    g.fillRect(r.getX(), r.getY() + 1.0f, 42.0f, 2.0f);
    r.removeFromTop(8.0f);
    g.setColour(Palette::offWhite);
    g.setFont(makeFont(14.5f, juce::Font::bold));
    g.drawText(line1, r.removeFromTop(20.0f), juce::Justification::centredLeft);
    g.setColour(Palette::greyViolet);
    g.setFont(makeFont(13.0f, juce::Font::plain));
    g.drawText(line2, r.removeFromTop(18.0f), juce::Justification::centredLeft);
}

void paintRowLabel(juce::Graphics& g, juce::Rectangle<int> row, const juce::String& name, juce::Colour colour,
                   bool off)
{
    // The label always sits in the left margin column, whatever the row's x: it is 84 px wide and
    // right-aligned, ending 12 px before the plot.
    const juce::Rectangle<float> label(
        static_cast<float>(PatternLayout::margin), static_cast<float>(row.getY()),
        static_cast<float>(PatternLayout::labelWidth - 12), static_cast<float>(row.getHeight()));
    g.setFont(makeFont(12.5f, juce::Font::bold));
    g.setColour(off ? colour.withAlpha(0.35f) : colour);
    g.drawText(name, label, juce::Justification::centredRight);
}

void paintSketch(juce::Graphics& g, const Pattern& pattern, juce::Rectangle<float> area)
{
    // When the sketch amount is off, the bars are still drawn, only faded.
    const bool on = jittle::isOn(pattern.params.sketchAmount);
    const auto colour = PatternColours::forSketchMode(static_cast<int>(pattern.params.sketchMode));
    const auto& sixteenths = pattern.sixteenths;
    const auto inner = area.reduced(0.0f, 4.0f);
    for (size_t i = 0; i < sixteenths.size(); ++i)
    {
        // Each sixteenth reaches to the next one's first sample, and the last one to the end of
        // the timeline; 1.5 px is cut from each side so neighbouring bars stay apart.
        const float x0 = xOf(pattern, area, sixteenths[i].firstSample) + 1.5f;
        const float x1 =
            xOf(pattern, area,
                i + 1 < sixteenths.size() ? sixteenths[i + 1].firstSample : pattern.host.totalSamples) -
            1.5f;
        // The height is scaled by the inner row, 46 px of the 54 px sketch row after its 4 px
        // insets, and never falls below 1 px, so a zero still shows.
        const float h = std::max(sixteenths[i].height * inner.getHeight(), 1.0f);
        const juce::Rectangle<float> bar(x0, inner.getBottom() - h, std::max(x1 - x0, 1.0f), h);
        g.setColour(colour.withAlpha(on ? 0.75f : 0.22f));
        g.fillRect(bar);
        g.setColour(on ? colour.brighter(0.3f) : colour.withAlpha(0.3f));
        // A brighter 2 px cap tops each bar, or covers the whole bar when the bar is shorter.
        g.fillRect(bar.withHeight(std::min(2.0f, h)));
    }
}

// Peak waveform, one column per pixel; the output takes the colour of the event sounding there.
void paintWaveform(juce::Graphics& g, const Pattern& pattern, const juce::AudioBuffer<float>& audio,
                   juce::Rectangle<float> area, bool colourByEvent)
{
    g.setColour(Palette::ink.withAlpha(0.55f));
    g.fillRect(area);
    g.setColour(Palette::line);
    g.fillRect(area.getX(), area.getCentreY(), area.getWidth(), 1.0f);
    const int columns = static_cast<int>(area.getWidth());
    const int64_t total = pattern.host.totalSamples;
    const int available = audio.getNumSamples();
    size_t step = 0;
    for (int c = 0; c < columns; ++c)
    {
        // Column c covers samples from total * c / columns up to the next column's start, at least
        // one sample: 384000 samples over 1120 columns give about 343 per column.
        const int64_t from = total * c / columns, to = std::max(total * (c + 1) / columns, from + 1);
        float peak = 0.0f;
        // Samples beyond the end of the buffer are skipped, leaving those columns with a zero
        // peak.
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            for (int64_t n = from; n < to && n < available; ++n)
                peak = std::max(peak, std::abs(audio.getSample(ch, static_cast<int>(n))));
        juce::Colour colour = colourByEvent ? Palette::offWhite : Palette::greyViolet;
        if (colourByEvent)
        {
            // step only moves forward because mid grows with c, so the steps are walked once for
            // the whole row rather than once per column.
            const int64_t mid = (from + to) / 2;
            while (step + 1 < pattern.steps.size() && pattern.steps[step + 1].walked.firstSample <= mid)
                ++step;
            // A step whose event index is negative keeps the plain off-white.
            if (step < pattern.steps.size() && pattern.steps[step].event >= 0)
                colour = PatternColours::forEvent(
                    pattern.events[static_cast<size_t>(pattern.steps[step].event)].kind);
        }
        // Full scale is half the row less 2 px, 41 px for an 86 px row; peaks above 1 are held
        // there, and each bar is at least 1 px tall.
        const float h = std::min(peak, 1.0f) * (area.getHeight() * 0.5f - 2.0f);
        g.setColour(colour);
        g.fillRect(area.getX() + static_cast<float>(c), area.getCentreY() - h, 1.0f,
                   std::max(2.0f * h, 1.0f));
    }
}
} // namespace

juce::Image paintPattern(const Pattern& pattern, const PatternCaption& caption, const RenderedAudio* audio)
{
    // Bars are recovered from the timeline's length in quarter notes, rounded: 16 quarter notes
    // give 4 bars.
    const int bars = static_cast<int>(std::lround(pattern.host.quarterNotes() / 4.0));
    const auto layout = PatternLayout::make(bars, audio != nullptr);
    // The last argument clears the image before painting.
    juce::Image image(juce::Image::RGB, layout.width, layout.height, true);
    juce::Graphics g(image);
    paintBackground(g, layout.width, layout.height);

    const auto from = musicalPosition(pattern.host.ppqStart);
    paintHeader(g, layout.header, "JITTLE PATTERN",
                caption.seed + "   " + caption.rate + "   " + caption.tempo + "   " + juce::String(bars) +
                    (bars == 1 ? " BAR" : " BARS") + " FROM " + from,
                caption.amounts + (caption.sketch.isEmpty() ? juce::String() : "   " + caption.sketch));

    const auto plot = layout.plot.toFloat();
    PatternDrawing::drawGrid(g, pattern, plot, true);
    PatternDrawing::drawBarNumbers(g, pattern, layout.ruler.toFloat());

    for (int lane = 0; lane < PatternLayout::numLanes; ++lane)
    {
        const auto row = layout.lanes[lane];
        g.setColour(Palette::line.withAlpha(0.5f));
        g.fillRect(row.getX(), row.getBottom() - 1, row.getWidth(), 1);
        paintRowLabel(g, row, laneName(lane), laneColour(lane),
                      !jittle::isOn(laneAmount(pattern.params, lane)));
    }
    // Event spans and closed gates leave 5 px of a 30 px lane free above and below, while HALF's
    // anchors leave only 3 px.
    const auto inner = [&](int lane)
    { return layout.lanes[lane].toFloat().reduced(0.0f, static_cast<float>(PatternLayout::spanInset)); };
    for (const auto& event : pattern.events)
        PatternDrawing::drawEvent(g, pattern, event, inner(laneOf(event.kind)), true);
    PatternDrawing::drawClosedGates(g, pattern, inner(PatternLayout::gateLane));
    PatternDrawing::drawHalfAnchors(
        g, pattern, layout.lanes[PatternLayout::halfLane].toFloat().reduced(0.0f, 3.0f), true);

    paintRowLabel(g, layout.sketch, "SKETCH",
                  PatternColours::forSketchMode(static_cast<int>(pattern.params.sketchMode)),
                  !jittle::isOn(pattern.params.sketchAmount));
    paintSketch(g, pattern, layout.sketch.toFloat());

    if (audio != nullptr)
    {
        paintRowLabel(g, layout.input, "INPUT", Palette::greyViolet, false);
        paintWaveform(g, pattern, audio->input, layout.input.toFloat(), false);
        paintRowLabel(g, layout.output, "OUTPUT", Palette::offWhite, false);
        paintWaveform(g, pattern, audio->output, layout.output.toFloat(), true);
    }

    PatternDrawing::drawLegend(g, layout.legend.toFloat(), static_cast<int>(pattern.params.sketchMode),
                               caption.sketchMode, audio != nullptr);
    return image;
}

juce::Image paintSeedSheet(const std::vector<Pattern>& patterns, const PatternCaption& caption)
{
    // An empty list falls back to one bar and seeds 0-0, so the sheet still gets a header and a
    // legend.
    const int bars =
        patterns.empty() ? 1 : static_cast<int>(std::lround(patterns.front().host.quarterNotes() / 4.0));
    const auto layout = SeedSheetLayout::make(static_cast<int>(patterns.size()), bars);
    juce::Image image(juce::Image::RGB, layout.width, layout.height, true);
    juce::Graphics g(image);
    paintBackground(g, layout.width, layout.height);

    const int first = patterns.empty() ? 0 : patterns.front().params.seed;
    const int last = patterns.empty() ? 0 : patterns.back().params.seed;
    paintHeader(g, layout.header, "JITTLE SEEDS " + juce::String(first) + "-" + juce::String(last),
                caption.rate + "   " + caption.tempo + "   " + juce::String(bars) +
                    (bars == 1 ? " BAR" : " BARS"),
                caption.amounts);

    for (size_t i = 0; i < patterns.size(); ++i)
    {
        const auto& pattern = patterns[i];
        // The strip includes the seed label; the timeline is the strip minus its 54 px label
        // column, and all the steps are drawn there.
        const auto strip = layout.strip(static_cast<int>(i)).toFloat();
        const auto timeline = layout.timeline(static_cast<int>(i)).toFloat();
        g.setColour(Palette::ink.withAlpha(0.6f));
        g.fillRoundedRectangle(strip, 6.0f);
        g.setColour(Palette::offWhite);
        g.setFont(makeFont(15.0f, juce::Font::bold));
        g.drawText(juce::String(pattern.params.seed), strip.withWidth(SeedSheetLayout::seedLabelWidth - 8.0f),
                   juce::Justification::centredRight);

        // Sheet grids skip step shading; events occupy 9 to 25 px down the timeline and closed
        // gates 28 to 34 px, while HALF's anchors take the 9 px above the events with no lag
        // wedges and events carry no glyphs.
        PatternDrawing::drawGrid(g, pattern, timeline.reduced(0.0f, 3.0f), false);
        const auto events = timeline.withTrimmedTop(static_cast<float>(SeedSheetLayout::eventTop))
                                .withHeight(static_cast<float>(SeedSheetLayout::eventHeight));
        for (const auto& event : pattern.events)
            PatternDrawing::drawEvent(g, pattern, event, events, false);
        PatternDrawing::drawClosedGates(g, pattern,
                                        timeline.withTrimmedTop(static_cast<float>(SeedSheetLayout::gateTop))
                                            .withHeight(static_cast<float>(SeedSheetLayout::gateHeight)));
        PatternDrawing::drawHalfAnchors(
            g, pattern, timeline.withHeight(static_cast<float>(SeedSheetLayout::eventTop)), false);
    }
    // -1 and an empty name give no sketch mode, since the sheet has no sketch row.
    PatternDrawing::drawLegend(g, layout.legend.toFloat(), -1, {}, false);
    return image;
}
