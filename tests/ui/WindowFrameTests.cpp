#include "EditorTestFixture.h"
#include "support/RepaintRecorder.h"

#include <cmath>
#include <functional>

namespace
{
class WindowFrame : public EditorTest
{
protected:
    static void showStrongBolt(JittleAudioProcessorEditor& e, float intensity)
    {
        auto& panel = Access::panel(e);
        auto state = panel.getState();
        state.boltIntensity = intensity;
        state.boltKind = 2;
        state.boltSeed = 4711;
        state.boltTarget = Access::mascot(e).getBounds().toFloat();
        state.drawsSurface = false; // the panel at full alpha, as the window shows it while it is on
        panel.setState(state);
    }

    static void movePlayhead(JittleAudioProcessorEditor& e, int step)
    {
        auto& pad = Access::sketchPad(e);
        pad.repaint(pad.stepColumn(pad.playheadStep));
        pad.repaint(pad.stepColumn(step));
        pad.playheadStep = step;
    }

    static void setFreeKnobAlpha(JittleAudioProcessorEditor& e, float alpha)
    {
        Access::gridControl(e, EditorGrid::indexOf(ParameterIds::freeMs)).setAlpha(alpha);
    }

    // A screen repaints only what each frame asked for, over what it showed before. Through 21 frames
    // of a strong bolt's fade, each frame first runs `change` and then `check` sees the picture.
    void repaintFrameByFrame(int width, const std::function<void(JittleAudioProcessorEditor&, int)>& change,
                             const std::function<void(const juce::Image&, int)>& check)
    {
        const int height = juce::roundToInt(static_cast<float>(width) * 708.0f / 558.0f);
        editor->setSize(width, height);
        editor->setVisible(true); // repaint requests reach the top only from a visible component
        juce::Image screen(juce::Image::ARGB, width, height, true);
        {
            juce::Graphics g(screen);
            editor->paintEntireComponent(g, true);
        }
        for (int frame = 0; frame < 21; ++frame)
        {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            const auto dirty = testing_support::recordRepaints(*editor, [&] { change(*editor, frame); });
            {
                juce::Graphics g(screen);
                g.reduceClipRegion(dirty);
                editor->paintEntireComponent(g, true);
            }
            check(screen, frame);
        }
    }

    static float fade(int frame) { return std::pow(0.84f, static_cast<float>(frame + 1)); }
};

// Frame by frame through the fade, with a knob dimming and coming back beneath the bolt, the window
// looks as the same window drawn whole with every control drawn directly (no kept pictures, nothing
// left out beneath the controls), to the kept pictures' own rounding (as in the caches' own tests).
// At scale 1.0: at other scales the controls' lettering and the pills, kept or not, round a few
// levels differently whatever lies beneath them.
TEST_F(WindowFrame, AFadingBoltLooksAsTheWindowWithEveryControlDrawnDirectly)
{
    constexpr int width = 558;
    JittleAudioProcessorEditor reference(*processor);
    reference.setSize(width, 708);
    for (auto* child : Access::panel(reference).getChildren())
        child->setCachedComponentImage(nullptr);

    const auto change = [](JittleAudioProcessorEditor& e, int frame)
    {
        // The knob dims while the bolt holds its brightness for a frame: only what was beneath it
        // changes, and that must show the flash at that brightness.
        showStrongBolt(e, fade(frame == 5 ? 4 : frame));
        if (frame == 5)
            setFreeKnobAlpha(e, 0.4f);
        if (frame == 12)
            setFreeKnobAlpha(e, 1.0f);
    };
    repaintFrameByFrame(
        width, change,
        [&](const juce::Image& screen, int frame)
        {
            change(reference, frame);
            EXPECT_LE(testing_support::largestDifference(screen, testing_support::paintToImage(reference)),
                      2);
        });
}

// What a frame leaves out beneath the controls never shows later: with the playhead moving through the
// sketch pad and a knob dimming beneath the fading bolt, every frame repainted in parts is exactly the
// window painted whole.
TEST_F(WindowFrame, AFrameRepaintedInPartsIsTheWindowPaintedWhole)
{
    for (const int width : {558, 725})
    {
        SCOPED_TRACE(testing::Message() << "width " << width);
        reopenEditor();
        repaintFrameByFrame(
            width,
            [](JittleAudioProcessorEditor& e, int frame)
            {
                showStrongBolt(e, fade(frame));
                if (frame % 3 == 1)
                    movePlayhead(e, frame % 16);
                if (frame == 5)
                    setFreeKnobAlpha(e, 0.4f);
                if (frame == 12)
                    setFreeKnobAlpha(e, 1.0f);
            },
            [&](const juce::Image& screen, int) {
                EXPECT_EQ(testing_support::largestDifference(screen, testing_support::paintToImage(*editor)),
                          0);
            });
    }
}
} // namespace
