#include "ui/components/SketchPad.h"

#include "ui/components/Fonts.h"

#include <cmath>

juce::Rectangle<int> SketchPad::stepColumn(int step) const
{
    if (step < 0 || step >= numSteps)
        return {};
    const auto stepWidth = static_cast<float>(getWidth()) / static_cast<float>(numSteps);
    const auto left = static_cast<int>(std::floor(static_cast<float>(step) * stepWidth));
    const auto right = static_cast<int>(std::ceil(static_cast<float>(step + 1) * stepWidth));
    // One pixel more on each side for the antialiased edges of the slot and its dot.
    return juce::Rectangle<int>(left - 1, 0, right - left + 2, getHeight()).getIntersection(getLocalBounds());
}

juce::RectangleList<int> SketchPad::playheadMarks(int step) const
{
    juce::RectangleList<int> marks;
    const auto column = stepColumn(step);
    if (column.isEmpty())
        return marks;

    // The column's rows from `top` down `height` units, and one more above and below for
    // antialiased edges, as the column has at its sides.
    const auto rows = [&column](float top, float height)
    {
        const auto first = static_cast<int>(std::floor(top)) - 1;
        const auto last = static_cast<int>(std::ceil(top + height)) + 1;
        return column.getIntersection({column.getX(), first, column.getWidth(), last - first});
    };
    // The cap over the bar's top and the dot above the foot, as paint() places them.
    const auto innerHeight = static_cast<float>(getHeight()) - 2.0f * slotInset;
    const auto v = readStep(step);
    if (v > 0.001f)
        marks.add(rows(slotInset + innerHeight - v * innerHeight, juce::jmin(v * innerHeight, capHeight)));
    marks.add(rows(static_cast<float>(getHeight()) - dotRaise, dotSize));
    return marks;
}

void SketchPad::movePlayhead(int step)
{
    if (step == playheadStep)
        return;
    for (const int changed : {playheadStep, step})
        for (const auto& area : playheadMarks(changed))
            repaint(area);
    playheadStep = step;
}

void SketchPad::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto x = bounds.getX();
    const auto y = bounds.getY();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();
    const auto stepWidth = w / static_cast<float>(numSteps);
    const auto innerHeight = h - 2.0f * slotInset;
    const auto top = y + slotInset;
    const int stepsPerCell = numSteps / getGrid();

    g.setColour(Palette::ink.darker(0.25f));
    g.fillRoundedRectangle(bounds, 6.0f);

    if (getSnap() > 0.001f)
    {
        // Guides at the quarter levels the snap pulls toward.
        g.setColour(Palette::line.withAlpha(0.55f));
        for (int k = 1; k <= 3; ++k)
            g.drawHorizontalLine(static_cast<int>(y + h - 3.0f - innerHeight * 0.25f * static_cast<float>(k)),
                                 x + 3.0f, x + w - 3.0f);
    }

    const auto heights = readHeights();
    bool anyDrawn = false;
    for (const auto v : heights)
        anyDrawn = anyDrawn || v > 0.001f;

    // The playhead repaints a column and the marks it left on every step: steps wholly outside the
    // clip would change no pixel, yet each of their paths would be built. The margin covers
    // antialiased edges at the smallest scale and the clip's bounds rounded to whole units.
    constexpr float clipMargin = 3.0f;
    const auto clipBounds = g.getClipBounds().toFloat();

    for (int i = 0; i < numSteps; ++i)
    {
        const auto v = heights[static_cast<size_t>(i)];
        const auto stepLeft = x + static_cast<float>(i) * stepWidth;
        if (!clipBounds.intersects(
                juce::Rectangle<float>(stepLeft, y, stepWidth, h).expanded(clipMargin, 0.0f)))
            continue;

        // Steps of one cell join into one block; cells are separated by 3-pixel gaps.
        const int positionInCell = i % stepsPerCell;
        const auto leftInset = positionInCell == 0 ? 1.5f : 0.0f;
        const auto rightInset = positionInCell == stepsPerCell - 1 ? 1.5f : 0.0f;
        const auto slotX = stepLeft + leftInset;
        const auto slotWidth = stepWidth - leftInset - rightInset;
        const auto corner = stepsPerCell == 1 ? 2.0f : 0.5f;

        if (i == 4 || i == 8 || i == 12)
        {
            g.setColour(Palette::line.withAlpha(0.8f));
            g.drawVerticalLine(static_cast<int>(stepLeft), y + 2.0f, y + h - 2.0f);
        }

        g.setColour(Palette::line.withAlpha(0.35f));
        g.fillRoundedRectangle(slotX, top, slotWidth, innerHeight, corner);

        if (v > 0.001f)
        {
            const auto barHeight = juce::jmax(v * innerHeight, 0.0f);
            const auto barTop = top + innerHeight - v * innerHeight;
            g.setGradientFill(juce::ColourGradient(barTopColour, slotX, barTop, barColour.withAlpha(0.85f),
                                                   slotX, barTop + barHeight, false));
            g.fillRoundedRectangle(slotX, barTop, slotWidth, barHeight, corner);

            if (i == playheadStep)
            {
                g.setColour(Palette::offWhite.withAlpha(0.85f));
                g.fillRoundedRectangle(slotX, barTop, slotWidth, juce::jmin(barHeight, capHeight), 1.0f);
            }
        }

        if (i == playheadStep)
        {
            // The dot dims while the SKETCH knob is at zero: the step plays but changes nothing.
            g.setColour(Palette::offWhite.withAlpha(sketchAmount > 0.001f ? 0.9f : 0.35f));
            g.fillEllipse(slotX + slotWidth / 2.0f - dotSize / 2.0f, y + h - dotRaise, dotSize, dotSize);
        }
    }

    g.setColour(Palette::padFrame);
    g.drawRoundedRectangle(x + 0.75f, y + 0.75f, juce::jmax(w - 1.5f, 0.0f), juce::jmax(h - 1.5f, 0.0f), 6.0f,
                           1.4f);

    if (!anyDrawn)
    {
        g.setColour(Palette::greyViolet.withAlpha(0.8f));
        g.setFont(makeFont(11.0f, juce::Font::bold));
        g.drawText("DRAW HERE", juce::Rectangle<float>(x, y, w, juce::jmax(h - 14.0f, 0.0f)),
                   juce::Justification::centred, true);
        g.setFont(makeFont(9.0f, juce::Font::bold));
        g.setColour(Palette::greyViolet.withAlpha(0.6f));
        g.drawText("right-click for tools",
                   juce::Rectangle<float>(x, y + 16.0f, w, juce::jmax(h - 16.0f, 0.0f)),
                   juce::Justification::centred, true);
    }
}
