#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// Where everything sits in a pattern picture. Time runs left to right across the plot, one
// timeline sample at a time; the lanes are stacked under the bar ruler.
struct PatternLayout
{
    enum Lane
    {
        repeatLane,
        reverseLane,
        stopLane,
        scratchLane,
        gateLane,
        halfLane,
        numLanes
    };

    static constexpr int margin = 24;
    static constexpr int labelWidth = 96;
    static constexpr int headerHeight = 76;
    static constexpr int rulerHeight = 24;
    static constexpr int laneHeight = 30;
    static constexpr int sketchHeight = 54;
    static constexpr int waveHeight = 86;
    static constexpr int legendHeight = 40;
    static constexpr int spanInset = 5; // event spans and closed gates leave this much of their lane free
    static constexpr int capHeight = 3; // the solid strip along the top of an event span

    int width = 0, height = 0;
    juce::Rectangle<int> header, ruler, lanes[numLanes], sketch, input, output, legend;
    juce::Rectangle<int> plot; // the timeline's columns, from the ruler to the last row

    static PatternLayout make(int bars, bool withWaveforms);

    float xForSample(int64_t sample, int64_t totalSamples) const
    {
        return static_cast<float>(plot.getX()) + static_cast<float>(plot.getWidth()) *
                                                     static_cast<float>(sample) /
                                                     static_cast<float>(totalSamples);
    }
};

// A sheet of seeds: one strip per seed, in columns, each strip its own small timeline.
struct SeedSheetLayout
{
    static constexpr int margin = 24;
    static constexpr int headerHeight = 80;
    static constexpr int legendHeight = 36;
    static constexpr int stripHeight = 38;
    static constexpr int stripGap = 8;
    static constexpr int seedLabelWidth = 54;
    static constexpr int eventTop = 9, eventHeight = 16; // within a strip's timeline
    static constexpr int gateTop = 28, gateHeight = 6;

    int width = 0, height = 0, columns = 1, count = 0;
    int stripWidth = 0;
    juce::Rectangle<int> header, legend;

    static SeedSheetLayout make(int count, int bars);
    juce::Rectangle<int> strip(int index) const;    // the whole strip with its label
    juce::Rectangle<int> timeline(int index) const; // the part that shows the steps
};
