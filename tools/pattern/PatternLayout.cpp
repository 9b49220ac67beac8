/*
 * Turns a bar count, or a seed count and bar count, into the pixel rectangles of the two pictures,
 * stacking rows downward from the top margin with a running y. A sheet's strips are worked out on
 * demand from the count and columns that make stores, so make must run before strip or timeline.
 */
#include "pattern/PatternLayout.h"

#include <algorithm>

PatternLayout PatternLayout::make(int bars, bool withWaveforms)
{
    PatternLayout layout;
    // Each bar gets 280 px, held between 560 and 2240: 4 bars give 1120 px and a total width of 24
    // * 2 + 96 + 1120 = 1264.
    const int plotWidth = std::clamp(bars * 280, 560, 2240);
    layout.width = margin * 2 + labelWidth + plotWidth;
    const int left = margin + labelWidth;
    int y = margin;
    layout.header = {margin, y, layout.width - 2 * margin, headerHeight};
    y += headerHeight;
    layout.ruler = {left, y, plotWidth, rulerHeight};
    y += rulerHeight;
    const int plotTop = y;
    for (auto& lane : layout.lanes)
    {
        lane = {left, y, plotWidth, laneHeight};
        y += laneHeight;
    }
    y += 6;
    layout.sketch = {left, y, plotWidth, sketchHeight};
    y += sketchHeight;
    if (withWaveforms)
    {
        y += 10;
        layout.input = {left, y, plotWidth, waveHeight};
        y += waveHeight + 4;
        layout.output = {left, y, plotWidth, waveHeight};
        y += waveHeight;
    }
    // The plot starts at the first lane, below the ruler, and reaches the bottom of the last row
    // drawn; without waveforms its height is 6 * 30 + 6 + 54 = 240.
    layout.plot = {left, plotTop, plotWidth, y - plotTop};
    y += 10;
    layout.legend = {margin, y, layout.width - 2 * margin, legendHeight};
    layout.height = y + legendHeight + margin / 2;
    return layout;
}

SeedSheetLayout SeedSheetLayout::make(int count, int bars)
{
    SeedSheetLayout layout;
    layout.count = count;
    // Up to 6 seeds take one column, up to 24 two, more three; 7 seeds make 2 columns of 4 rows.
    layout.columns = count <= 6 ? 1 : (count <= 24 ? 2 : 3);
    layout.stripWidth = seedLabelWidth + std::clamp(bars * 110, 330, 880);
    const int rows = (count + layout.columns - 1) / layout.columns;
    layout.width = margin * 2 + layout.columns * layout.stripWidth + (layout.columns - 1) * margin;
    layout.header = {margin, margin, layout.width - 2 * margin, headerHeight};
    const int stripsTop = margin + headerHeight;
    const int stripsBottom = stripsTop + rows * (stripHeight + stripGap);
    layout.legend = {margin, stripsBottom + 6, layout.width - 2 * margin, legendHeight};
    layout.height = layout.legend.getBottom() + margin / 2;
    return layout;
}

juce::Rectangle<int> SeedSheetLayout::strip(int index) const
{
    const int rows = (count + columns - 1) / columns;
    // With 7 seeds and 4 rows, index 5 lands in column 1, row 1.
    const int column = index / rows, row = index % rows; // down the first column, then the next
    return {margin + column * (stripWidth + margin), margin + headerHeight + row * (stripHeight + stripGap),
            stripWidth, stripHeight};
}

juce::Rectangle<int> SeedSheetLayout::timeline(int index) const
{
    return strip(index).withTrimmedLeft(seedLabelWidth);
}
