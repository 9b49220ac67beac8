#pragma once

#include "processor/JittleAudioProcessor.h"
#include "state/WindowScale.h"
#include "ui/components/BoltPill.h"
#include "ui/components/HintPill.h"
#include "ui/components/OnPill.h"
#include "ui/components/SectionPanel.h"
#include "ui/components/ZappyMascot.h"
#include "ui/editor/ControlGrid.h"
#include "ui/editor/EditorGrid.h"
#include "ui/editor/EditorLooks.h"
#include "ui/editor/HintSchedule.h"
#include "ui/editor/OutputStrip.h"
#include "ui/editor/ParameterTies.h"
#include "ui/editor/PresetBar.h"
#include "ui/editor/SketchArea.h"
#include "ui/editor/WindowAnimation.h"
#include "ui/editor/WindowBackground.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

// The plug-in's window. Everything is laid out in a 558 x 708 design space and drawn as one
// picture scaled to the window's real size (0.6 to 1.3 times). The window's size lives in the
// processor's uiScale, so each new editor opens at the size the last one had.
class JittleAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    static constexpr int designWidth = 558;
    static constexpr int designHeight = 708;
    static constexpr float minScale = float(WindowScale::smallest);
    static constexpr float maxScale = float(WindowScale::largest);

    explicit JittleAudioProcessorEditor(JittleAudioProcessor&);
    ~JittleAudioProcessorEditor() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    // One frame of the window's life; the timer runs it 30 times a second.
    void tick();

    // Seeds every random choice of the animation (bolts, zaps, glitches, the mascot's jitter), so a
    // scripted run such as a picture or a benchmark repeats exactly.
    void seedAnimation(juce::int64 seed);

    float getContentScale() const noexcept { return scale; }

    //==============================================================================
    // Presets: the bar with the pill, its menu and dialogs; the knobs return to the current
    // preset's values.
    PresetBar& getPresetBar() noexcept { return presetBar; }
    void refreshResetValues();

    //==============================================================================
    // Controls: the "INIT" menu behind a right-click and the readouts under the controls.
    void showResetMenu(juce::Component& control, const juce::String& parameterId);
    juce::PopupMenu buildResetMenu();
    void handleResetMenuResult(int result, const juce::String& parameterId);
    void updateValueLabels();

    //==============================================================================
    // Hints: a touched control explains itself, or warns that it has no effect right now.
    void showHint(const juce::String& id);

private:
    friend struct JittleEditorTestAccess;

    // Construction
    void setUpKnob(InitSlider& knob, juce::Colour fill, const juce::String& parameterId,
                   juce::Label& nameLabel, const juce::String& name, juce::Label& valueLabel,
                   juce::Component& parent);
    void setUpComboBox(InitComboBox& box, const juce::StringArray& items, juce::Colour fill,
                       juce::Label& nameLabel, const juce::String& name, juce::Label& valueLabel,
                       juce::Component& parent);
    static void setUpLabels(juce::Label& nameLabel, const juce::String& name, juce::Label& valueLabel,
                            juce::Component& parent);
    void nameComponents();
    void installResetMenus();
    void installMascotWords();
    void installHintTriggers();
    void applyInitialSize();

    // Layout
    void layoutPanel();
    void layoutGrid();

    // Every knob with its parameter, and the grid knob of a parameter.
    struct KnobBinding
    {
        InitSlider* knob;
        const char* parameterId;
    };
    InitSlider& knobFor(const char* parameterId);
    std::array<KnobBinding, EditorGrid::numKnobs + 2> allKnobs();

    // Timer: the steps of one tick, in the order they run.
    void followBypass();
    void followLightning();
    void dimFreeKnob();
    void moveSketchPlayhead();
    void followShapeMatch();
    void animate();
    void fadeHint();
    float rawValue(const char* parameterId) const;
    bool rateIsFree() const;
    HintSchedule::Settings hintSettings() const;

    // Wiring
    void toggleBypass();
    void toggleLightning();

    void closeOwnMenus();

    JittleAudioProcessor& jittleProcessor;

    EditorLooks looks;
    PresetBar presetBar;

    SectionPanel panel{"JITTLE", Palette::cyan};
    ZappyMascot mascot;
    OnPill onPill;
    BoltPill boltPill;
    ControlGrid grid;
    SketchArea sketch{jittleProcessor.apvts};
    OutputStrip output;
    HintPill hintPill;
    ParameterTies ties;

    WindowAnimation animation;
    HintSchedule hints;

    float scale = 1.0f;
    std::unique_ptr<juce::ResizableCornerComponent> cornerResizer;
    WindowBackground background{panel, {designWidth, designHeight}};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(JittleAudioProcessorEditor)
};
