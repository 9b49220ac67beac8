#include "ui/components/SketchPad.h"

#include "state/ParameterIds.h"
#include "ui/components/SketchPadSettings.h"
#include "ui/components/SketchShapes.h"

#include <cmath>

namespace
{
// Smallest change worth a host gesture; anything closer is the value the parameter already has.
constexpr float writeThreshold = 1.0e-6f;
} // namespace

//==============================================================================
// Settings

int SketchPad::getGrid() const
{
    const int grid = apvts.state.getProperty(SketchPadSettings::grid, numSteps);
    return (grid == 2 || grid == 4 || grid == 8) ? grid : numSteps;
}

float SketchPad::getSnap() const
{
    const auto snap =
        static_cast<float>(static_cast<double>(apvts.state.getProperty(SketchPadSettings::snap, 0.0)));
    // A stored value that is not a number would turn every drawn height into one: snap is off instead.
    return std::isfinite(snap) ? juce::jlimit(0.0f, 1.0f, snap) : 0.0f;
}

float SketchPad::pullTowardQuarter(float h, float strength) const
{
    // std::round rounds halves away from zero, so 0.625 goes to 0.75.
    return h + (std::round(4.0f * h) / 4.0f - h) * strength;
}

float SketchPad::snapHeight(float h) const
{
    const auto s = getSnap();
    return s <= 0.001f ? h : pullTowardQuarter(h, s);
}

//==============================================================================
// Parameters

float SketchPad::readStep(int step) const
{
    if (auto* raw = apvts.getRawParameterValue(ParameterIds::sketchStep(step)))
        return raw->load();
    return 0.0f;
}

SketchPad::Heights SketchPad::readHeights() const
{
    Heights heights{};
    for (int step = 0; step < numSteps; ++step)
        heights[static_cast<size_t>(step)] = readStep(step);
    return heights;
}

void SketchPad::writeStep(int step, float height)
{
    if (!std::isfinite(height))
        return;
    auto* parameter = apvts.getParameter(ParameterIds::sketchStep(step));
    if (parameter == nullptr)
        return;

    const auto normalised = parameter->convertTo0to1(juce::jlimit(0.0f, 1.0f, height));
    // Unchanged steps are left alone so the host records no empty gestures.
    if (std::abs(parameter->getValue() - normalised) < writeThreshold)
        return;
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost(normalised);
    parameter->endChangeGesture();
}

void SketchPad::writeHeights(const Heights& heights)
{
    for (int step = 0; step < numSteps; ++step)
        writeStep(step, heights[static_cast<size_t>(step)]);
}

void SketchPad::writeCell(int cell, float height)
{
    const int stepsPerCell = numSteps / getGrid();
    for (int j = 0; j < stepsPerCell; ++j)
        writeStep(cell * stepsPerCell + j, height);
}

//==============================================================================
// Drawing

void SketchPad::drawAt(juce::Point<float> position, bool holdHeight)
{
    if (onDraw)
        onDraw();

    const int grid = getGrid();
    const auto bounds = getLocalBounds().toFloat();

    // Positions outside the pad clamp to the first or last cell and to the extreme heights.
    const auto cellPosition = (position.x - bounds.getX()) / (bounds.getWidth() / static_cast<float>(grid));
    const int cell =
        cellPosition >= 0.0f ? static_cast<int>(juce::jmin(cellPosition, static_cast<float>(grid - 1))) : 0;

    // Three pixels of margin at top and bottom map to the extremes, so both are easy to reach.
    auto v = 1.0f - (position.y - bounds.getY() - 3.0f) / (bounds.getHeight() - 6.0f);
    v = std::isnan(v) ? 0.0f : juce::jlimit(0.0f, 1.0f, v);

    const auto snap = getSnap();
    if (snap > 0.001f)
        v = pullTowardQuarter(v, snap);

    if (strokeCell < 0)
        heldHeight = v;
    if (holdHeight)
        v = heldHeight;

    if (strokeCell < 0 || std::abs(cell - strokeCell) < 2)
    {
        writeCell(cell, v);
    }
    else
    {
        // The mouse skipped cells since the previous event: join the two with a straight line.
        const auto from = juce::jmin(strokeCell, cell);
        const auto to = juce::jmax(strokeCell, cell);
        for (int i = from; i <= to; ++i)
        {
            auto b = strokeHeight + static_cast<float>(i - strokeCell) * (v - strokeHeight) /
                                        static_cast<float>(cell - strokeCell);
            if (snap > 0.001f)
                b = pullTowardQuarter(b, snap);
            writeCell(i, b);
        }
    }

    strokeCell = cell;
    strokeHeight = v;
    repaint();
}

void SketchPad::mouseDown(const juce::MouseEvent& e)
{
    // Only the right button opens the tools; Ctrl-click draws like any left press.
    if (e.mods.isRightButtonDown())
    {
        showToolsMenu();
        return;
    }
    pushUndo();
    drawAt(e.position, e.mods.isShiftDown());
}

void SketchPad::mouseDrag(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    drawAt(e.position, e.mods.isShiftDown());
}

void SketchPad::mouseUp(const juce::MouseEvent&)
{
    strokeCell = -1;
}

void SketchPad::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    applyTool(clear);
}

//==============================================================================
// Undo history and shapes

void SketchPad::pushUndo()
{
    const auto snapshot = readHeights();
    // Exact comparison on purpose: a press that changed nothing adds no second copy. NaN never equals.
    if (!undoHistory.empty() && snapshot == undoHistory.back())
        return;
    undoHistory.push_back(snapshot);
    if (undoHistory.size() > static_cast<size_t>(maxUndoStates))
        undoHistory.erase(undoHistory.begin());
}

void SketchPad::loadShape(int index)
{
    if (index < 0 || index >= numSketchShapes)
        return;
    if (onDraw)
        onDraw();
    pushUndo();
    writeHeights(sketchShapes[static_cast<size_t>(index)].heights);
    repaint();
}

int SketchPad::findMatchingShape() const
{
    return findShapeMatching(readHeights());
}
