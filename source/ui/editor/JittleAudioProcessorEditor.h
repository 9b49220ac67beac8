#pragma once

#include "processor/JittleAudioProcessor.h"
#include "state/WindowScale.h"
#include "ui/components/BoltPill.h"
#include "ui/components/BypassPill.h"
#include "ui/components/GremlinLookAndFeel.h"
#include "ui/components/GrooveBar.h"
#include "ui/components/HintPill.h"
#include "ui/components/InitComboBox.h"
#include "ui/components/InitSlider.h"
#include "ui/components/OnPill.h"
#include "ui/components/ParameterControlAttachments.h"
#include "ui/components/SectionPanel.h"
#include "ui/components/SketchPad.h"
#include "ui/components/UnderlineComboLnF.h"
#include "ui/components/ZappyMascot.h"
#include "ui/editor/EditorGrid.h"
#include "ui/editor/HintSchedule.h"
#include "ui/editor/LightningSchedule.h"
#include "ui/editor/MascotAnimation.h"
#include "ui/editor/PresetBar.h"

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
    void installResetMenus();
    void installMascotWords();
    void installHintTriggers();
    void applyInitialSize();

    // Painting
    void paintBackground(juce::Graphics& g);
    juce::RectangleList<int> areasHiddenByPanelControls(juce::Graphics& g);
    const juce::Image& backgroundWithFlash(juce::Graphics& g, float pixelScale,
                                           const juce::RectangleList<int>& hidden);

    // Layout
    void layoutPanel();
    void layoutGrid();

    // Grid access: the control at a grid index, and all sixteen knobs with their parameters.
    struct KnobBinding
    {
        InitSlider* knob;
        const char* parameterId;
    };
    juce::Component& gridControl(int index);
    InitSlider* gridKnob(int index);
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

    GremlinLookAndFeel gremlinLook;
    UnderlineComboLnF underlineLook;

    PresetBar presetBar;

    SectionPanel panel{"JITTLE", Palette::cyan};
    ZappyMascot mascot;
    OnPill onPill;
    BoltPill boltPill;
    juce::Label sketchCaption;
    InitComboBox rateBox;
    InitComboBox modeBox;
    std::array<InitSlider, EditorGrid::numKnobs> knobs; // FREE, SEED, HALF, ... PAN, SKETCH
    SketchPad sketchPad{jittleProcessor.apvts};
    GrooveBar grooveBar{sketchPad};
    std::array<juce::Label, EditorGrid::numControls> nameLabels;  // in grid order
    std::array<juce::Label, EditorGrid::numControls> valueLabels; // in grid order

    InitSlider mixKnob;
    InitSlider outKnob;
    juce::Label mixNameLabel;
    juce::Label outNameLabel;
    juce::Label mixValueLabel;
    juce::Label outValueLabel;

    BypassPill bypassPill;
    HintPill hintPill;

    std::vector<std::unique_ptr<KnobAttachment>> knobAttachments;
    std::unique_ptr<ChoiceBoxAttachment> rateAttachment;
    std::unique_ptr<ChoiceBoxAttachment> modeAttachment;
    std::unique_ptr<SwitchAttachment> bypassAttachment;

    // Animation and hint state, driven by the timer's tick. The mascot and the lightning draw from
    // one generator, so that a seed replays a whole frame.
    juce::Random animRandom;
    MascotAnimation mascotAnimation{animRandom};
    LightningSchedule lightningSchedule{animRandom};
    HintSchedule hints;
    SketchPad::Heights shownSketchHeights{};

    float scale = 1.0f;
    std::unique_ptr<juce::ResizableCornerComponent> cornerResizer;

    juce::Image backgroundCache;
    float backgroundCacheScale = 0.0f;
    bool backgroundHasPanelSurface = false;
    // While a bolt shows: the background as ARGB, the flash as the panel's clip lets it through at
    // full brightness on the background's pixel grid, and the frame's background with it blended in
    // and the bolt's strokes on top.
    juce::Image backgroundArgb, flashBeneathPanel, backgroundFlashFrame;
    juce::Image flashBeneathPanelSource; // the panel's flash picture flashBeneathPanel was made from
    juce::Rectangle<int> flashArea;
    int backgroundFlashAlpha = -1;
    juce::RectangleList<int> flashHidden;  // in window units: left out of the last blend, hidden by controls
    juce::Rectangle<int> boltStrokesReach; // in the frame's pixels: where the last frame's strokes went

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(JittleAudioProcessorEditor)
};
