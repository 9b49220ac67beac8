#pragma once

#include "ui/components/Palette.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

// The pad on which the user draws the sixteen sketch heights. It keeps no copy of them: it reads the
// parameters st_sk0..st_sk15 whenever it needs them and writes every change back through a change
// gesture. Its grid and snap settings live on the plug-in's state tree, so they are saved with it.
class SketchPad : public juce::Component
{
public:
    static constexpr int numSteps = 16;
    static constexpr int maxUndoStates = 24;
    using Heights = std::array<float, numSteps>;

    // Tools menu item IDs. Grid items are gridItemBase + cells, snap items snapItemBase + percent.
    enum ToolId
    {
        snapWhatsDrawn = 1,
        sameHeight = 2,
        loosenHeights = 3,
        shiftLeft = 4,
        shiftRight = 5,
        flip = 6,
        upsideDown = 7,
        undo = 8,
        clear = 9
    };
    static constexpr int gridItemBase = 100;
    static constexpr int snapItemBase = 200;

    // The pad reads and writes the sketch heights and its settings on `parameters`.
    explicit SketchPad(juce::AudioProcessorValueTreeState& parameters) : apvts(parameters) {}

    juce::Colour barColour{Palette::pink};
    juce::Colour barTopColour{Palette::lightPink};
    int playheadStep = -1;
    float sketchAmount = 0.0f;
    std::function<void()> onDraw;

    // Writes shape `index` of the shapes table into the heights (undoable); other indices do nothing.
    void loadShape(int index);
    // Index of the shape the current heights match, or -1 for a drawing of the user's own.
    int findMatchingShape() const;

    int getGrid() const;
    float getSnap() const;
    float snapHeight(float h) const;
    Heights readHeights() const;

    // Everything step `step` draws (its slot, bar, playhead mark and dot); empty for no step.
    juce::Rectangle<int> stepColumn(int step) const;
    // Only what the playhead adds to step `step` (the cap on its bar and the dot at its foot): where
    // the step changes when the playhead reaches or leaves it. Empty for no step.
    juce::RectangleList<int> playheadMarks(int step) const;
    // Moves the playhead to `step` (-1 for none), repainting only the marks that change.
    void movePlayhead(int step);

    void applyTool(int id);
    bool canUndo() const { return !undoHistory.empty(); }

    juce::PopupMenu buildToolsMenu() const;
    juce::PopupMenu::Options makeToolsMenuOptions();
    void showToolsMenu();
    // What the tools menu does with the item the user picked (0 = dismissed).
    void handleToolsMenuResult(int result);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

private:
    void drawAt(juce::Point<float> position, bool holdHeight);
    float pullTowardQuarter(float h, float strength) const;
    void writeCell(int cell, float height);
    void writeStep(int step, float height);
    void writeHeights(const Heights& heights);
    float readStep(int step) const;

    // The vertical layout paint() draws and playheadMarks() repaints, in units.
    static constexpr float slotInset = 3.0f; // the slots' space above and below
    static constexpr float capHeight = 2.5f; // the playhead's cap over a bar, at most
    static constexpr float dotRaise = 6.0f;  // the playhead's dot's top above the pad's bottom
    static constexpr float dotSize = 4.0f;
    void pushUndo();
    void transform(int id, Heights& a);

    juce::AudioProcessorValueTreeState& apvts;
    int strokeCell = -1;
    float strokeHeight = 0.0f;
    float heldHeight = 0.0f;
    std::vector<Heights> undoHistory;
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SketchPad)
};
