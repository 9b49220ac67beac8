/*
 * Checks the editor's layout with the window shown. Every control and label must be a direct child
 * of its expected parent and lie inside it at several scales. A click at each control's centre
 * must land on that control, no two controls may overlap, and no label's drawn text may cover one.
 * The tests also fix the grid's cell positions at scale 1 and the stacking order of the children.
 * They cover which clicks pass through the hint pill and mascot, and the resize corner's size and
 * place. They check how a saved or host-imposed scale maps to the window's size and to the
 * processor's uiScale. A golden picture catches any other change to a fresh window.
 */
#include "EditorTestFixture.h"

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using Access = JittleEditorTestAccess;
using Rect = juce::Rectangle<int>;

class EditorLayoutTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        if (editor != nullptr)
            editor->setVisible(true); // as a host shows it; hit-testing only finds visible components
    }
};

// Everything a user turns, clicks or draws on, with the component it belongs to.
struct Placed
{
    // Name used in failure messages.
    const char* what;
    juce::Component* component;
    // The component this part must be a direct child of: the editor or the panel.
    juce::Component* parent;
};

// Lists the panel itself as a control so its parent and bounds get checked; the click and overlap
// tests skip it.
std::vector<Placed> controlsOf(JittleAudioProcessorEditor& e)
{
    auto& panel = Access::panel(e);
    std::vector<Placed> controls{
        {"preset pill", &Access::presetPill(e), &e},   {"panel", &panel, &e},
        {"MIX knob", &Access::mixKnob(e), &e},         {"OUT knob", &Access::outKnob(e), &e},
        {"bypass pill", &Access::bypassPill(e), &e},   {"on pill", &Access::onPill(e), &panel},
        {"bolt pill", &Access::boltPill(e), &panel},   {"groove bar", &Access::grooveBar(e), &panel},
        {"sketch pad", &Access::sketchPad(e), &panel},
    };
    // The grid holds 16 controls, indexed row by row over four columns.
    for (int index = 0; index < 16; ++index)
        controls.push_back({"grid control", &Access::gridControl(e, index), &panel});
    return controls;
}

// The labels and pictures around the controls: they show, but take no clicks of their own.
std::vector<Placed> shownOnlyOf(JittleAudioProcessorEditor& e)
{
    auto& panel = Access::panel(e);
    std::vector<Placed> shown{
        {"MIX name", &Access::mixNameLabel(e), &e}, {"MIX value", &Access::mixValueLabel(e), &e},
        {"OUT name", &Access::outNameLabel(e), &e}, {"OUT value", &Access::outValueLabel(e), &e},
        {"mascot", &Access::mascot(e), &panel},     {"sketch caption", &Access::sketchCaption(e), &panel},
    };
    // Each grid cell has a name label and a value label.
    for (int index = 0; index < 16; ++index)
    {
        shown.push_back({"name label", &Access::nameLabel(e, index), &panel});
        shown.push_back({"value label", &Access::valueLabel(e, index), &panel});
    }
    return shown;
}

// What shows of a part, in its own coordinates: a label's bounds may be wider than its text.
juce::Rectangle<int> visibleArea(juce::Component& component)
{
    auto* label = dynamic_cast<juce::Label*>(&component);
    // Anything other than a label shows across its whole bounds.
    if (label == nullptr)
        return component.getLocalBounds();
    // The text's width rounded up to whole pixels, so the area never comes out narrower than the
    // drawn text.
    const int width = juce::roundToInt(std::ceil(label->getFont().getStringWidthFloat(label->getText())));
    const auto bounds = label->getLocalBounds();
    // Capped at the label's width and placed by its justification; for example, 30-pixel text in a
    // centred 84-wide label covers x 27 to 57.
    const juce::Rectangle<int> text(juce::jmin(bounds.getWidth(), width), bounds.getHeight());
    return label->getJustificationType().appliedToRectangle(text, bounds);
}

// Areas in the window's pixels, through every scale on the way.
juce::Rectangle<int> inEditor(juce::Component& editor, juce::Component& c)
{
    // getLocalArea maps through each parent's transform, so the result is in the editor's pixels
    // at the current scale.
    return editor.getLocalArea(&c, c.getLocalBounds());
}

juce::Rectangle<int> textArea(juce::Component& editor, juce::Component& c)
{
    // Only the part of a label that its text covers, in the editor's pixels.
    return editor.getLocalArea(&c, visibleArea(c));
}

TEST_F(EditorLayoutTest, EveryPartLiesInsideItsParentAndEveryControlTakesItsOwnClicks)
{
    for (const float scale : {1.0f, 0.6f, 1.3f})
    {
        // 558 by 708 is the window at scale 1; 0.6 and 1.3 are the scale limits tested elsewhere.
        editor->setSize(juce::roundToInt(558 * scale), juce::roundToInt(708 * scale));
        SCOPED_TRACE("scale " + std::to_string(scale));
        auto parts = controlsOf(*editor);
        const auto shown = shownOnlyOf(*editor);
        parts.insert(parts.end(), shown.begin(), shown.end());
        for (const auto& part : parts)
        {
            SCOPED_TRACE(part.what);
            EXPECT_EQ(part.component->getParentComponent(), part.parent);
            EXPECT_TRUE(part.component->isVisible());
            EXPECT_FALSE(part.component->getBounds().isEmpty());
            // Only what shows must fit, so a label's bounds may reach past its parent as long as
            // its text stays inside.
            const auto shown = part.parent->getLocalArea(part.component, visibleArea(*part.component));
            EXPECT_TRUE(part.parent->getLocalBounds().contains(shown))
                << shown.toString() << " in " << part.parent->getLocalBounds().toString();
        }
        for (const auto& control : controlsOf(*editor))
        {
            if (control.component == &Access::panel(*editor))
                continue; // the panel's centre is the mascot's, which passes clicks to the panel
            SCOPED_TRACE(control.what);
            const auto centre = inEditor(*editor, *control.component).getCentre();
            // getComponentAt returns the deepest visible component under the point, so a hit on a
            // child of the control also counts.
            auto* hit = editor->getComponentAt(centre);
            EXPECT_TRUE(hit == control.component || control.component->isParentOf(hit))
                << "at " << centre.toString() << " the click goes to "
                << (hit != nullptr ? hit->getName() + " " + typeid(*hit).name() : juce::String("nothing"));
        }
    }
}

TEST_F(EditorLayoutTest, NoTwoControlsOverlapAndNoLabelTextCoversAControl)
{
    auto& e = *editor;
    const auto controls = controlsOf(e);
    // Each pair is checked once, with a < b.
    for (size_t a = 0; a < controls.size(); ++a)
    {
        if (controls[a].component == &Access::panel(e))
            continue; // holds the panel's controls
        for (size_t b = a + 1; b < controls.size(); ++b)
        {
            if (controls[b].component == &Access::panel(e))
                continue;
            EXPECT_FALSE(inEditor(e, *controls[a].component).intersects(inEditor(e, *controls[b].component)))
                << controls[a].what << " " << inEditor(e, *controls[a].component).toString() << " and "
                << controls[b].what << " " << inEditor(e, *controls[b].component).toString();
        }
    }
    for (const auto& shown : shownOnlyOf(e))
        for (const auto& control : controls)
        {
            if (control.component == &Access::panel(e))
                continue;
            // Uses the text area, so a wide label may reach over a control as long as its text
            // doesn't.
            EXPECT_FALSE(textArea(e, *shown.component).intersects(inEditor(e, *control.component)))
                << shown.what << " " << textArea(e, *shown.component).toString() << " covers " << control.what
                << " " << inEditor(e, *control.component).toString();
        }
}

// The whole window as a fresh instance opens it, against a picture checked in beside the tests: any
// part moved, resized, recoloured or missing shows. JITTLE_REGENERATE_GOLDEN=1 rewrites the picture
// (after the change has been checked by eye).
TEST_F(EditorLayoutTest, FreshWindowMatchesItsGoldenPicture)
{
#ifdef _WIN32
    GTEST_SKIP() << "the golden picture's text is FreeType's; Windows builds of JUCE 7 draw text through GDI";
#endif
    const juce::File golden(JITTLE_TEST_DATA_DIR "/golden/window-init.png");
    const auto picture = paintEditor();
    // Regenerating writes the picture and returns without comparing, so that run passes unless the
    // write fails.
    if (juce::SystemStats::getEnvironmentVariable("JITTLE_REGENERATE_GOLDEN", {}) == "1")
    {
        golden.getParentDirectory().createDirectory();
        // Deleted first, since a FileOutputStream on an existing file writes at its end.
        golden.deleteFile();
        juce::FileOutputStream out(golden);
        ASSERT_TRUE(out.openedOk());
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(picture, out));
        return;
    }
    const auto expected = juce::ImageFileFormat::loadFrom(golden);
    ASSERT_TRUE(expected.isValid()) << golden.getFullPathName();
    // A size mismatch stops the test before the pixel comparison.
    ASSERT_EQ(expected.getBounds(), picture.getBounds());
    const int different = testing_support::countDifferences(expected, picture, 2);
    // On a mismatch, this run's picture goes to the temp directory to be compared by eye.
    if (different != 0)
    {
        const auto actual =
            juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("window-init-actual.png");
        actual.deleteFile();
        juce::FileOutputStream out(actual);
        juce::PNGImageFormat().writeImageToStream(picture, out);
        ADD_FAILURE() << different << " pixels differ from " << golden.getFullPathName()
                      << "; this run's picture is " << actual.getFullPathName();
    }
}

TEST_F(EditorLayoutTest, GridPlacesSixteenControlsInFourColumnsAndFourRows)
{
    const char* names[] = {"RATE", "FREE",   "HALF",  "REPEAT", "REVERSE", "STOP",   "SCRATCH", "GATE",
                           "PUMP", "FILTER", "DRIVE", "LIQUID", "PAN",     "SKETCH", "MODE",    "SEED"};
    // Cell origins in the panel at scale 1: columns 64 apart, rows 86 apart.
    const int columnX[] = {8, 72, 136, 200};
    const int rowY[] = {186, 272, 358, 444};
    for (int index = 0; index < 16; ++index)
    {
        SCOPED_TRACE(names[index]);
        const int x = columnX[index % 4];
        const int y = rowY[index / 4];
        auto& control = Access::gridControl(*editor, index);
        // RATE and MODE, cells 0 and 14, are the combo boxes; the rest are knobs.
        const bool isComboBox = index == 0 || index == 14;
        EXPECT_EQ(dynamic_cast<juce::ComboBox*>(&control) != nullptr, isComboBox);
        EXPECT_EQ(control.getParentComponent(), &Access::panel(*editor));
        // For REPEAT at index 3, column 3 gives x 200 and row 0 gives y 186, so its knob is 40 by
        // 40 at (212, 201).
        EXPECT_EQ(control.getBounds(),
                  isComboBox ? Rect(x - 5, y + 24, 74, 22) : Rect(x + 12, y + 15, 40, 40));
        EXPECT_EQ(Access::nameLabel(*editor, index).getText(), names[index]);
        // Both labels are 84 wide, starting 10 left of the cell; the value label sits 57 below the
        // cell's top.
        EXPECT_EQ(Access::nameLabel(*editor, index).getBounds(), Rect(x - 10, y, 84, 13));
        EXPECT_EQ(Access::valueLabel(*editor, index).getBounds(), Rect(x - 10, y + 57, 84, 12));
    }
}

TEST_F(EditorLayoutTest, ComponentsStackInConstructionOrderWithTheHintAboveThePresetPill)
{
    auto& e = *editor;
    // Child order is paint order: later children draw above earlier ones and are tried first by
    // hit-testing.
    std::vector<juce::Component*> panelOrder{&Access::mascot(e), &Access::onPill(e), &Access::boltPill(e)};
    for (int index = 0; index < 16; ++index)
    {
        panelOrder.push_back(&Access::gridControl(e, index));
        panelOrder.push_back(&Access::nameLabel(e, index));
        panelOrder.push_back(&Access::valueLabel(e, index));
    }
    panelOrder.insert(panelOrder.end(),
                      {&Access::sketchPad(e), &Access::grooveBar(e), &Access::sketchCaption(e)});
    const auto& panelChildren = Access::panel(e).getChildren();
    EXPECT_EQ(std::vector<juce::Component*>(panelChildren.begin(), panelChildren.end()), panelOrder);

    const std::vector<juce::Component*> editorOrder{
        &Access::panel(e),         &Access::mixKnob(e),     &Access::mixNameLabel(e),
        &Access::mixValueLabel(e), &Access::outKnob(e),     &Access::outNameLabel(e),
        &Access::outValueLabel(e), &Access::bypassPill(e),  &Access::presetPill(e),
        &Access::hintPill(e),      Access::cornerResizer(e)};
    const auto& editorChildren = e.getChildren();
    EXPECT_EQ(std::vector<juce::Component*>(editorChildren.begin(), editorChildren.end()), editorOrder);
    // Always-on-top keeps the resizer above any child added after it.
    EXPECT_TRUE(Access::cornerResizer(e)->isAlwaysOnTop());
}

TEST_F(EditorLayoutTest, ClicksPassThroughTheHintPillAndTheMascot)
{
    auto& hint = Access::hintPill(*editor);
    hint.text = "SEED picks the pattern for REPEAT, REVERSE, STOP, SCRATCH and GATE";
    // Fully shown, as while a hint is up.
    hint.setAlpha(1.0f);

    for (const float scale : {1.0f, 1.3f})
    {
        editor->setSize(juce::roundToInt(558 * scale), juce::roundToInt(708 * scale));
        // Points given in scale-1 pixels, scaled with the window.
        const auto at = [scale](float x, float y) { return juce::Point<float>(x, y) * scale; };
        SCOPED_TRACE("scale " + std::to_string(scale));
        // Over the hint and the mascot, and over the mascot alone: the panel takes the click.
        EXPECT_EQ(editor->getComponentAt(at(280.0f, 225.0f)), &Access::panel(*editor));
        EXPECT_EQ(editor->getComponentAt(at(250.0f, 120.0f)), &Access::panel(*editor));
        // Beside them a control still takes its own clicks: the REPEAT knob's centre.
        EXPECT_EQ(editor->getComponentAt(at(14.0f + 200.0f + 32.0f, 58.0f + 186.0f + 35.0f)),
                  &Access::gridControl(*editor, 3));
    }
}

TEST_F(EditorLayoutTest, ResizeCornerIsSixteenRealPixelsOnTopAtEveryScale)
{
    for (const auto& size : {Rect(0, 0, 335, 425), Rect(0, 0, 558, 708), Rect(0, 0, 725, 920)})
    {
        editor->setSize(size.getWidth(), size.getHeight());
        auto* corner = Access::cornerResizer(*editor);
        SCOPED_TRACE(size.toString());
        // Sixteen by sixteen in the editor's own pixels at every size, with no scale transform, so
        // it never grows with the content.
        EXPECT_EQ(corner->getBounds(), Rect(size.getWidth() - 16, size.getHeight() - 16, 16, 16));
        EXPECT_TRUE(corner->getTransform().isIdentity());
        EXPECT_EQ(editor->getComponentAt(size.getWidth() - 8, size.getHeight() - 8), corner);
        // Two pixels left of the corner, the click falls to the editor itself.
        EXPECT_EQ(editor->getComponentAt(size.getWidth() - 18, size.getHeight() - 8), editor.get());
    }
}

TEST_F(EditorLayoutTest, SavedScaleOpensTheWindowAtItsSize)
{
    struct Row
    {
        float saved;
        int width, height;
    };
    // Out-of-range and broken values open the nearest legal size rather than an unusable window.
    const Row rows[] = {{1.0f, 558, 708}, {0.6f, 335, 425}, {1.3f, 725, 920},         {0.8f, 446, 566},
                        {2.5f, 725, 920}, {0.1f, 335, 425}, {std::nanf(""), 558, 708}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE("saved scale " + std::to_string(row.saved));
        // Set before the reopen, so the new editor reads the saved value when it opens.
        processor->uiScale = row.saved;
        reopenEditor();
        EXPECT_EQ(editor->getWidth(), row.width);
        EXPECT_EQ(editor->getHeight(), row.height);
    }
}

TEST_F(EditorLayoutTest, ResizingKeepsTheAspectRatioAndWritesTheClampedScale)
{
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE(constrainer, nullptr);
    // The scale-1 size, 558 by 708, fixes the ratio.
    EXPECT_DOUBLE_EQ(constrainer->getFixedAspectRatio(), 558.0 / 708.0);

    // Corner drags go through the constrainer: the ratio holds and the limits apply.
    for (const int targetWidth : {300, 400, 558, 640, 725, 900})
    {
        SCOPED_TRACE("drag to width " + std::to_string(targetWidth));
        // The last four flags mark the top, left, bottom and right edges as stretched, and the
        // constrainer fits the requested 500 height to the ratio.
        constrainer->setBoundsForComponent(editor.get(), Rect(0, 0, targetWidth, 500), false, false, true,
                                           true);
        const int w = editor->getWidth();
        const int h = editor->getHeight();
        // Height follows width at 708 / 558, within a pixel of rounding.
        EXPECT_NEAR(w * 708.0 / 558.0, h, 1.0);
        EXPECT_GE(w, 335);
        EXPECT_LE(w, 725);
        // The stored scale is the width over 558, clamped to the scale limits, and the content
        // follows it.
        EXPECT_FLOAT_EQ(processor->uiScale.load(), juce::jlimit(0.6f, 1.3f, w / 558.0f));
        EXPECT_FLOAT_EQ(editor->getContentScale(), processor->uiScale.load());
    }

    // A host may impose any size; the scale stays within 0.6 .. 1.3, and 558 wide is exactly 1.
    struct Row
    {
        int width, height;
        float scale;
    };
    // 669 / 558 lies in range, so it is stored as is; 1200 and 100 wide clamp to 1.3 and 0.6
    // whatever the height.
    const Row rows[] = {{558, 708, 1.0f}, {1200, 1500, 1.3f}, {100, 120, 0.6f}, {669, 849, 669 / 558.0f}};
    for (const auto& row : rows)
    {
        editor->setSize(row.width, row.height);
        EXPECT_EQ(processor->uiScale.load(), row.scale);
        for (auto* child : editor->getChildren())
        {
            // Every child but the corner resizer is scaled by a transform of exactly the stored
            // scale.
            if (child != Access::cornerResizer(*editor))
            {
                EXPECT_EQ(child->getTransform(), juce::AffineTransform::scale(row.scale));
            }
        }
    }
}
} // namespace
