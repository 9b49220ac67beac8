/*
 * Shared setup for the sketch pad tests. It builds a pad on a real processor's parameter tree at
 * 160 x 106 and gives helpers that turn a step and a height into pad coordinates. Other helpers
 * read and write the sixteen step parameters, store grid and snap settings as tree properties, and
 * call the pad's mouse handlers with synthetic events. Tests usually write heights or settings
 * first, then drive the pad, then read the heights back through the parameters within a tolerance.
 * HostRecorder logs gesture begins, value changes and gesture ends as strings, so tests can
 * compare the exact sequence the host is told about.
 */
#pragma once

#include "support/MessagePump.h"
#include "support/MouseEvents.h"
#include "support/Pictures.h"
#include "support/PopupMenus.h"

#include "processor/JittleAudioProcessor.h"
#include "state/ParameterIds.h"
#include "ui/components/SketchPad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A pad on a real processor's parameters, 160 x 106: steps are 10 pixels wide and the drawable
// height between the 3-pixel margins is exactly 100 pixels.
class SketchPadTest : public ::testing::Test
{
protected:
    using Heights = SketchPad::Heights;
    // Sixteen steps across the 160-pixel width gives 10 pixels per step.
    static constexpr float stepWidth = 10.0f;

    void SetUp() override { pad.setBounds(0, 0, 160, 106); }

    // Inverts the pad's vertical mapping: height 1 is the top margin at y = 3 and height 0 is y =
    // 103, so 0.5 gives 3 + 50 = 53.
    static float yFor(float height) { return 3.0f + 100.0f * (1.0f - height); }
    // Aims at the centre of a step's column so a point never lands on a boundary; step 6 gives x =
    // 65.
    static float xForStep(int step) { return stepWidth * static_cast<float>(step) + stepWidth / 2.0f; }

    float height(int step) const
    {
        // Reads the live value behind the step's parameter, which is the height after the
        // parameter's 0.001 quantisation.
        return processor.apvts.getRawParameterValue(ParameterIds::sketchStep(step))->load();
    }

    Heights heights() const
    {
        Heights result{};
        for (int step = 0; step < 16; ++step)
            result[static_cast<size_t>(step)] = height(step);
        return result;
    }

    void setHeights(const Heights& values)
    {
        // Writes through the host-notifying path, so a HostRecorder already attached also logs
        // these writes.
        for (int step = 0; step < 16; ++step)
            processor.apvts.getParameter(ParameterIds::sketchStep(step))
                ->setValueNotifyingHost(values[static_cast<size_t>(step)]);
    }

    // Grid and snap are plain properties on the tree's root, not parameters, so tests can store
    // any var (void, strings, odd numbers) and check how the pad reads it.
    void setGrid(const juce::var& grid) { processor.apvts.state.setProperty("skGrid", grid, nullptr); }
    void setSnap(const juce::var& snap) { processor.apvts.state.setProperty("skSnap", snap, nullptr); }

    void press(juce::Point<float> at, juce::ModifierKeys mods = testing_support::leftButton())
    {
        // Calls the handler directly, so no window or desktop dispatch is involved.
        pad.mouseDown(testing_support::mouseEvent(pad, at, mods));
    }
    void dragTo(juce::Point<float> at, juce::ModifierKeys mods = testing_support::leftButton())
    {
        pad.mouseDrag(testing_support::mouseEvent(pad, at, mods, 1, true));
    }
    // Always releases with the left button at the origin, whatever the stroke used.
    void release() { pad.mouseUp(testing_support::mouseEvent(pad, {}, testing_support::leftButton())); }
    void click(juce::Point<float> at, juce::ModifierKeys mods = testing_support::leftButton())
    {
        press(at, mods);
        release();
    }

    // Parameters keep heights in steps of 0.001, so a written height reads back up to 0.0005 off.
    void expectHeights(const Heights& expected, float tolerance = 0.0006f) const
    {
        for (int step = 0; step < 16; ++step)
            EXPECT_NEAR(height(step), expected[static_cast<size_t>(step)], tolerance) << "step " << step;
    }

    // Declared before the pad, which is constructed from its tree, so member initialisation order
    // gives the pad an existing tree.
    JittleAudioProcessor processor;
    SketchPad pad{processor.apvts};
};

// Records what the host would see: gesture begins and ends and value changes, by parameter index.
struct HostRecorder : juce::AudioProcessorListener
{
    // Registers on construction and unregisters on destruction, so a recorder must not outlive the
    // processor it watches.
    explicit HostRecorder(juce::AudioProcessor& p) : processor(p) { processor.addListener(this); }
    ~HostRecorder() override { processor.removeListener(this); }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override
    {
        events.push_back("set " + std::to_string(index));
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        events.push_back("begin " + std::to_string(index));
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        events.push_back("end " + std::to_string(index));
    }

    // The events one written step produces; step k is host parameter 16 + k.
    static std::vector<std::string> gestureFor(int step)
    {
        // The index is built by hand, so these expectations follow the processor's parameter
        // order.
        const auto index = std::to_string(16 + step);
        return {"begin " + index, "set " + index, "end " + index};
    }

    juce::AudioProcessor& processor;
    std::vector<std::string> events;
};
