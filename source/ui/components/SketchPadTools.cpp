/*
 * Applies the sketch pad's editing tools to the sixteen heights and builds and answers its
 * right-click tools menu. A picked item reaches handleToolsMenuResult asynchronously: IDs below
 * gridItemBase go to applyTool, which either restores the last undo snapshot or reads the heights,
 * saves a snapshot, lets transform edit the copy and writes it back through the parameters. Grid
 * and snap items instead set properties on the state tree, which getGrid and getSnap read on the
 * next draw or paint.
 */
#include "ui/components/SketchPad.h"

#include "ui/components/SketchPadSettings.h"

#include <algorithm>
#include <cmath>

namespace
{
// Heights at or below this count as empty, so snap, same height and loosen leave undrawn steps at
// zero.
constexpr float emptyHeight = 0.001f;
// Floor for same height and loosen, so neither tool can turn a drawn step into an empty one.
constexpr float minimumDrawnHeight = 0.05f;
// Cell counts for the grid submenu; each item's ID is gridItemBase plus the count, e.g. 108 for 8
// cells.
constexpr int gridChoices[] = {16, 8, 4, 2};
// Snap percentages; their item IDs run from 225 to 300, and Off is snapItemBase itself.
constexpr int snapChoices[] = {25, 50, 75, 100};
} // namespace

void SketchPad::applyTool(int id)
{
    if (id == undo)
    {
        if (undoHistory.empty())
            return;
        // Undo pushes nothing, so pressing it again walks further back.
        const auto previous = undoHistory.back();
        undoHistory.pop_back();
        writeHeights(previous);
        repaint();
        return;
    }
    // IDs outside 1..9, such as a grid or snap item, change nothing and leave the history alone.
    if (id < snapWhatsDrawn || id > clear)
        return;

    auto a = readHeights();
    pushUndo();
    transform(id, a);
    writeHeights(a);
    // A drag that goes on after a tool then starts a fresh stroke instead of drawing a line from
    // the cell before the tool.
    strokeCell = -1;
    repaint();
}

// The tools work on single steps, whatever the grid.
void SketchPad::transform(int id, Heights& a)
{
    switch (id)
    {
    case snapWhatsDrawn:
    {
        const auto snap = getSnap();
        // With snap off the tool snaps fully; at 50% a height of 0.6 has quarter 0.5 and becomes
        // 0.6 + (0.5 - 0.6) * 0.5 = 0.55.
        const auto strength = snap > 0.001f ? snap : 1.0f;
        for (auto& h : a)
            if (h > emptyHeight)
            {
                // A drawn step never snaps down to nothing: the lowest level it reaches is a quarter.
                const auto quarter = std::max(std::round(4.0f * h) / 4.0f, 0.25f);
                h += (quarter - h) * strength;
            }
        break;
    }
    case sameHeight:
    {
        float sum = 0.0f;
        int drawn = 0;
        for (auto h : a)
            if (h > emptyHeight)
            {
                sum += h;
                ++drawn;
            }
        if (drawn == 0)
            break;
        // Drawn steps of 0.2 and 0.5 average 0.35; with snap at 100% that becomes 0.25, with snap
        // off it stays 0.35.
        const auto level = std::max(snapHeight(sum / static_cast<float>(drawn)), minimumDrawnHeight);
        for (auto& h : a)
            if (h > emptyHeight)
                h = level;
        break;
    }
    case loosenHeights:
        for (auto& h : a)
            if (h > emptyHeight)
                h = juce::jlimit(minimumDrawnHeight, 1.0f, h + (2.0f * random.nextFloat() - 1.0f) * 0.1f);
        break;
    case shiftLeft:
        // The shifts wrap: shift left sends step 0 to the end, shift right sends the last step to
        // the front.
        std::rotate(a.begin(), a.begin() + 1, a.end());
        break;
    case shiftRight:
        std::rotate(a.rbegin(), a.rbegin() + 1, a.rend());
        break;
    case flip:
        std::reverse(a.begin(), a.end());
        break;
    case upsideDown:
        // Every step flips, empty ones included, so an empty step becomes full height.
        for (auto& h : a)
            h = 1.0f - h;
        break;
    case clear:
        a.fill(0.0f);
        break;
    default:
        break;
    }
}

juce::PopupMenu SketchPad::buildToolsMenu() const
{
    juce::PopupMenu menu;
    menu.addSectionHeader("SKETCH PAD");

    const int grid = getGrid();
    juce::PopupMenu gridMenu;
    for (auto cells : gridChoices)
        gridMenu.addItem(gridItemBase + cells, juce::String(cells) + " steps", true, cells == grid);
    menu.addSubMenu("Grid: " + juce::String(grid) + " steps", gridMenu);

    // A stored snap off the listed choices, say 0.3, ticks no item but still shows as 30% in the
    // submenu title.
    const int percent = juce::roundToInt(100.0f * getSnap());
    juce::PopupMenu snapMenu;
    snapMenu.addItem(snapItemBase, "Off", true, percent == 0);
    for (auto choice : snapChoices)
        snapMenu.addItem(snapItemBase + choice, juce::String(choice) + "%", true, percent == choice);
    menu.addSubMenu("Snap heights: " + (percent == 0 ? juce::String("Off") : juce::String(percent) + "%"),
                    snapMenu);

    menu.addSeparator();
    menu.addItem(snapWhatsDrawn, "Snap what's drawn");
    menu.addItem(sameHeight, "Same height");
    menu.addItem(loosenHeights, "Loosen heights");
    menu.addSeparator();
    menu.addItem(shiftLeft, "Shift left");
    menu.addItem(shiftRight, "Shift right");
    menu.addItem(flip, "Flip");
    menu.addItem(upsideDown, "Upside down");
    menu.addSeparator();
    // Greyed out while the history is empty.
    menu.addItem(undo, "Undo", canUndo());
    menu.addItem(clear, "Clear");

    // Drawn as the window around the pad draws, which also lets the window find and close it.
    menu.setLookAndFeel(&getLookAndFeel());
    return menu;
}

juce::PopupMenu::Options SketchPad::makeToolsMenuOptions()
{
    return juce::PopupMenu::Options().withTargetComponent(this).withMousePosition().withMinimumWidth(150);
}

void SketchPad::showToolsMenu()
{
    // The callback runs after the menu closes, when the pad may already be deleted; the
    // SafePointer then drops the result.
    buildToolsMenu().showMenuAsync(makeToolsMenuOptions(),
                                   [safeThis = juce::Component::SafePointer<SketchPad>(this)](int result)
                                   {
                                       if (safeThis != nullptr)
                                           safeThis->handleToolsMenuResult(result);
                                   });
}

void SketchPad::handleToolsMenuResult(int result)
{
    if (result == 0)
        return;
    // Tool IDs 1..9 lie below 100, grid items 102..116 below 200, and snap items from 200 up.
    if (result < gridItemBase)
    {
        applyTool(result);
        return;
    }
    // Grid and snap only change later drawing and the display, never the heights or the history.
    if (result < snapItemBase)
        apvts.state.setProperty(SketchPadSettings::grid, result - gridItemBase, nullptr);
    else
        apvts.state.setProperty(SketchPadSettings::snap,
                                juce::jlimit(0.0, 1.0, static_cast<double>(result - snapItemBase) / 100.0),
                                nullptr);
    // Shows the new cell blocks or snap guides at once.
    repaint();
}
