/*
 * Drives the editor's timer by calling tick() directly, one call per timer period. It checks what
 * each tick copies from the processor and the parameters into the components: pill states, panel
 * and knob alpha, the sketch pad's playhead and amount, the groove bar's matched shape and the
 * mascot's animation state. Tests change a processor atomic or a parameter, tick, and then read
 * the result, because the editor notices a change only on its next tick. Several tests rebuild the
 * editor for each case so that decaying animation values start from rest. One test measures the
 * repaint area a single tick asks for.
 */
#include "EditorTestFixture.h"

#include "support/MessagePump.h"
#include "support/ProcessorHarness.h"
#include "support/RepaintRecorder.h"

#include <set>

namespace
{
using Access = JittleEditorTestAccess;
using testing_support::setParameter;

class EditorTimerTest : public EditorTest
{
protected:
    // What the mascot shows after the last tick.
    const ZappyMascot::State& mascot() { return Access::mascot(*editor).getState(); }
    // The animation's own state, which mouse events change at once, before any tick copies it into
    // the mascot.
    const MascotAnimation& animation() { return Access::mascotAnimation(*editor); }

    void ticks(int count)
    {
        // Each call advances the animation by one tick, which the animTime check below shows to be
        // 1/30 of a second.
        for (int i = 0; i < count; ++i)
            editor->tick();
    }

    // A drag on the knob as the mouse makes it: press inside, release.
    void pressKnob(const char* id)
    {
        auto& knob = Access::knobFor(*editor, id);
        // Pressing at the centre starts the drag. The knob is looked up by ID on every call, so
        // this still works after reopenEditor.
        knob.mouseDown(testing_support::mouseEvent(knob, knob.getLocalBounds().getCentre().toFloat(),
                                                   testing_support::leftButton()));
    }
    void releaseKnob(const char* id)
    {
        auto& knob = Access::knobFor(*editor, id);
        knob.mouseUp(testing_support::mouseEvent(knob, knob.getLocalBounds().getCentre().toFloat(),
                                                 testing_support::leftButton(), 1, true));
    }
};

TEST_F(EditorTimerTest, BypassDimsThePanelButLeavesTheOutputControlsAndPillsAlone)
{
    auto& onPill = Access::onPill(*editor);
    // The On pill shows the inverse of bypass, and only after a tick has read it.
    editor->tick();
    EXPECT_TRUE(onPill.getToggleState());
    EXPECT_EQ(Access::panel(*editor).getAlpha(), 1.0f);

    setParameter(*processor, "bypass", 1.0f);
    editor->tick();
    EXPECT_FALSE(onPill.getToggleState());
    // 0.5/255 is half of one alpha step, so the check allows for rounding to the nearest stored
    // alpha.
    EXPECT_NEAR(Access::panel(*editor).getAlpha(), 0.45f, 0.5f / 255.0f) << "alpha is kept in eight bits";
    // Mix, output, the preset pill and the bypass pill must keep full alpha while the panel is
    // dimmed; each is named in the failure message.
    for (juce::Component* component : {static_cast<juce::Component*>(&Access::mixKnob(*editor)),
                                       static_cast<juce::Component*>(&Access::outKnob(*editor)),
                                       static_cast<juce::Component*>(&Access::presetPill(*editor)),
                                       static_cast<juce::Component*>(&Access::bypassPill(*editor))})
        EXPECT_EQ(component->getAlpha(), 1.0f) << component->getName();

    setParameter(*processor, "bypass", 0.0f);
    editor->tick();
    EXPECT_TRUE(onPill.getToggleState());
    EXPECT_EQ(Access::panel(*editor).getAlpha(), 1.0f);
}

TEST_F(EditorTimerTest, LightningPillFollowsTheProcessorsFlag)
{
    auto& boltPill = Access::boltPill(*editor);
    processor->lightning.store(true);
    EXPECT_FALSE(boltPill.getToggleState()) << "only the next tick notices";
    editor->tick();
    EXPECT_TRUE(boltPill.getToggleState());
    processor->lightning.store(false);
    editor->tick();
    EXPECT_FALSE(boltPill.getToggleState());
}

TEST_F(EditorTimerTest, FreeKnobAndItsLabelsRecedeUnlessRateIsFree)
{
    const int freeIndex = Access::gridIndexOf("st_free_ms");
    // Rate choices 0 to 6 are each tried. Only choice 6, the one the wiring rows label FREE, shows
    // the free-time knob and its labels at full alpha; every other choice shows them at 0.4. The
    // seed knob is checked on each pass as a neighbour that never dims.
    for (int rate = 0; rate <= 6; ++rate)
    {
        SCOPED_TRACE(rate);
        setParameter(*processor, "st_rate", static_cast<float>(rate));
        editor->tick();
        const float expected = rate == 6 ? 1.0f : 0.4f;
        constexpr float eightBits = 0.5f / 255.0f;
        EXPECT_NEAR(Access::gridControl(*editor, freeIndex).getAlpha(), expected, eightBits);
        EXPECT_NEAR(Access::nameLabel(*editor, freeIndex).getAlpha(), expected, eightBits);
        EXPECT_NEAR(Access::valueLabel(*editor, freeIndex).getAlpha(), expected, eightBits);
        EXPECT_EQ(Access::gridControl(*editor, Access::gridIndexOf("st_seed")).getAlpha(), 1.0f);
    }
}

TEST_F(EditorTimerTest, PadFollowsTheSketchStepAndAmountAndANegativeStepStartsNoNewStep)
{
    auto& pad = Access::sketchPad(*editor);
    setParameter(*processor, "st_sketch", 0.6f);
    processor->activeSketchStep.store(5);
    editor->tick();
    EXPECT_EQ(pad.playheadStep, 5);
    EXPECT_FLOAT_EQ(pad.sketchAmount, 0.6f);
    EXPECT_FLOAT_EQ(mascot().stepPulse, 0.8f) << "a new step pulses, then decays by 0.8 in the same tick";

    // With no new step the pulse only decays: 0.8 × 0.8 = 0.64.
    processor->activeSketchStep.store(-1);
    editor->tick();
    EXPECT_EQ(pad.playheadStep, -1);
    EXPECT_FLOAT_EQ(mascot().stepPulse, 0.64f) << "-1 is no new step";

    processor->activeSketchStep.store(5);
    editor->tick();
    EXPECT_FLOAT_EQ(mascot().stepPulse, 0.8f) << "coming back from -1 is a new step";
}

TEST_F(EditorTimerTest, GrooveBarFollowsTheShapeThePadMatches)
{
    auto& pad = Access::sketchPad(*editor);
    auto& bar = Access::grooveBar(*editor);
    // loadShape writes the shape's heights into the pad, so the next tick finds shape 4 matching.
    // Changing one height afterwards breaks the match and gives -1.
    pad.loadShape(4);
    editor->tick();
    EXPECT_EQ(bar.matchedShape, 4);
    setParameter(*processor, "st_sk3", 0.123f);
    editor->tick();
    EXPECT_EQ(bar.matchedShape, -1);
}

TEST_F(EditorTimerTest, MascotReadsTheAmountsAndSmoothsTheActivity)
{
    setParameter(*processor, "jt_stop", 0.2f);
    setParameter(*processor, "jt_repeat", 0.7f);
    setParameter(*processor, "jt_scratch", 0.9f);
    setParameter(*processor, "jt_liquid", 0.1f);
    processor->activityLevel.store(1.0f);
    // Stop 0.2 with repeat 0.7 gives 0.7, and scratch 0.9 with liquid 0.1 gives 0.9; here each
    // pair shows its larger amount. Activity moves 0.3 of the way toward the processor's level per
    // tick: from 0 to 0.3, then 0.3 + 0.7 × 0.3 = 0.51.
    editor->tick();
    EXPECT_FLOAT_EQ(mascot().stopRepeatAmount, 0.7f);
    EXPECT_FLOAT_EQ(mascot().scratchLiquidAmount, 0.9f);
    EXPECT_FLOAT_EQ(mascot().activity, 0.3f);
    editor->tick();
    EXPECT_FLOAT_EQ(mascot().activity, 0.51f);
    // Two ticks give 2/30 s, so each tick advances the animation time by 1/30 s.
    EXPECT_NEAR(mascot().animTime, 2.0 / 30.0, 1e-12);
}

TEST_F(EditorTimerTest, EachKnobDragActsOutItsWordAndReleaseBouncesThenWordsFallBack)
{
    using Level = float ZappyMascot::State::*;
    // One knob, the word its drag should show, and the mascot level that word drives.
    struct Row
    {
        const char* id;
        const char* word;
        Level level; // nullptr: the word acts through a flash only
    };
    const Row rows[] = {
        {"jt_half", "WARP", &ZappyMascot::State::warpLevel},
        {"jt_repeat", "CHAOS", &ZappyMascot::State::chaosLevel},
        {"jt_reverse", "GLITCH", nullptr},
        {"jt_stop", "WARP", &ZappyMascot::State::warpLevel},
        {"jt_scratch", "RING", &ZappyMascot::State::ringLevel},
        {"jt_gate", "GATE", nullptr},
        {"jt_pump", "COMB", &ZappyMascot::State::combLevel},
        {"jt_filter", "FORMANT", &ZappyMascot::State::formantLevel},
        {"jt_drive", "CRUSH", &ZappyMascot::State::crushLevel},
        {"jt_liquid", "RING", &ZappyMascot::State::ringLevel},
        {"jt_pan", "GRAIN", &ZappyMascot::State::grainLevel},
        {"st_sketch", "SKETCH", &ZappyMascot::State::sketchLevel},
    };
    // Every mascot level, so the test can check that a drag raises its own row's level and leaves
    // the rest at zero.
    const Level allLevels[] = {&ZappyMascot::State::crushLevel,   &ZappyMascot::State::warpLevel,
                               &ZappyMascot::State::combLevel,    &ZappyMascot::State::grainLevel,
                               &ZappyMascot::State::formantLevel, &ZappyMascot::State::ringLevel,
                               &ZappyMascot::State::chaosLevel,   &ZappyMascot::State::sketchLevel};

    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id);
        // A fresh editor for each row, so all levels, flashes and words start from rest.
        reopenEditor();
        pressKnob(row.id);
        // The press sets the word at once, without waiting for a tick.
        EXPECT_EQ(animation().getWord(), row.word);
        editor->tick();
        EXPECT_FLOAT_EQ(mascot().wordActive, 0.35f);
        // After one tick each level has moved from 0 toward a target of 1 by its coefficient: warp
        // moves 0.1 of the gap, every other level 0.3. Rows with a null level leave all eight
        // levels at zero.
        for (const auto level : allLevels)
        {
            const float coefficient = level == &ZappyMascot::State::warpLevel ? 0.1f : 0.3f;
            EXPECT_FLOAT_EQ(mascot().*level, level == row.level ? coefficient : 0.0f);
        }
        // Together with the tick after the press, these make 30 ticks of holding before the
        // release.
        ticks(29);

        // The release clears the word and sets the release bounce and the gate flash to 1 in the
        // animation at once.
        releaseKnob(row.id);
        EXPECT_TRUE(animation().getWord().isEmpty());
        EXPECT_EQ(animation().getState().releaseBounce, 1.0f);
        EXPECT_EQ(animation().getState().gateFlash, 1.0f);
        // The level reached after 30 held ticks, taken before the release tick changes it.
        const float held = row.level != nullptr ? mascot().*row.level : 0.0f;
        editor->tick();
        // One tick multiplies the bounce by 0.74 and the flash by 0.86.
        EXPECT_FLOAT_EQ(mascot().releaseBounce, 0.74f);
        EXPECT_FLOAT_EQ(mascot().gateFlash, 0.86f);
        // With the word gone, the level eases toward 0 at the same rate it rose: held × 0.7, or
        // held × 0.9 for warp.
        if (row.level != nullptr)
        {
            const float coefficient = row.level == &ZappyMascot::State::warpLevel ? 0.1f : 0.3f;
            EXPECT_FLOAT_EQ(mascot().*row.level, held * (1.0f - coefficient)) << "falling back";
        }
    }
}

TEST_F(EditorTimerTest, SketchLevelKeepsRisingAfterTheLastDrawOrShapeLoad)
{
    // The hold counts down before the level moves, so it rises on 17 ticks and falls from the 18th.
    for (const bool byShape : {true, false})
    {
        SCOPED_TRACE(byShape ? "shape load" : "stroke");
        // Each case starts from a fresh editor with the sketch level at 0, so the first tick must
        // already lift it above 0.
        reopenEditor();
        auto& freshPad = Access::sketchPad(*editor);
        if (byShape)
            freshPad.loadShape(2);
        else
            freshPad.onDraw();
        float previous = 0.0f;
        for (int tickIndex = 1; tickIndex <= 17; ++tickIndex)
        {
            editor->tick();
            EXPECT_GT(mascot().sketchLevel, previous) << "tick " << tickIndex;
            previous = mascot().sketchLevel;
        }
        editor->tick();
        EXPECT_LT(mascot().sketchLevel, previous);
    }
}

TEST_F(EditorTimerTest, ReverseMakesNewStepsGlitch)
{
    // Without REVERSE a new step never glitches; at full REVERSE it glitches at 0.85 per step.
    for (const float reverse : {0.0f, 1.0f})
    {
        SCOPED_TRACE(reverse);
        reopenEditor();
        // A fixed seed makes the random glitch draws the same on every run.
        editor->seedAnimation(7);
        setParameter(*processor, "jt_reverse", reverse);
        int glitches = 0;
        for (int step = 0; step < 200; ++step)
        {
            // step % 16 always differs from the previous tick's step, including the wrap from 15
            // to 0, so every tick is a new step.
            processor->activeSketchStep.store(step % 16);
            editor->tick();
            // A flash set on an earlier tick has decayed further and falls below the threshold, so
            // only glitches from this tick are counted.
            if (mascot().glitchFlash > 0.87f) // 1.0 less the tick's 0.12 decay
                ++glitches;
        }
        // At full reverse, 200 new steps at 0.85 each give about 170 glitches; the margin of 25
        // leaves room for the seeded draws.
        if (reverse == 0.0f)
            EXPECT_EQ(glitches, 0);
        else
            EXPECT_NEAR(glitches, 170, 25);
    }
}

TEST_F(EditorTimerTest, ATickRepaintsOnlyWhatChanged)
{
    using Editor = JittleAudioProcessorEditor;
    using Components = std::vector<juce::Component*>;
    struct Row
    {
        // Names the case in the trace; change is applied after the editor settles and before the
        // one recorded tick.
        const char* what;
        std::function<void(JittleAudioProcessor&, Editor&)> change;
        std::function<Components(Editor&)> repainted; // besides the mascot
        const char* drawingBefore = nullptr;          // a height set before the editor settles
        int playheadStep = -1;                        // the pad repaints only this step's column
    };
    const Row rows[] = {
        {"nothing", [](JittleAudioProcessor&, Editor&) {}, [](Editor&) { return Components{}; }},
        {"a new sketch step", [](JittleAudioProcessor& p, Editor&) { p.activeSketchStep.store(3); },
         [](Editor&) { return Components{}; }, nullptr, 3},
        {"a shape match",
         [](JittleAudioProcessor& p, Editor&)
         {
             // All 16 heights at 1.0 give the drawing a shape that the pad and groove bar report
             // as matched.
             for (int k = 0; k < 16; ++k)
                 setParameter(p, "st_sk" + juce::String(k), 1.0f);
         },
         [](Editor& e)
         {
             // The drawing no longer matches the preset either, so its pill dims.
             return Components{&Access::sketchPad(e), &Access::grooveBar(e), &Access::presetPill(e)};
         }},
        {"new heights of the user's own",
         [](JittleAudioProcessor& p, Editor&) { setParameter(p, "st_sk3", 0.37f); },
         [](Editor& e)
         {
             // The pad shows them although no shape matches before or after.
             return Components{&Access::sketchPad(e)};
         },
         "st_sk5"},
        {"a bolt showing",
         [](JittleAudioProcessor& p, Editor& e)
         {
             // The first scheduled bolt strikes on the 30th tick with lightning on; the next one
             // fades it.
             p.lightning.store(true);
             for (int t = 0; t < 30; ++t)
                 e.tick();
             EXPECT_GT(Access::panel(e).getState().boltIntensity, 0.0f);
         },
         [](Editor& e) { return Components{&Access::panel(e)}; }},
        {"a hint fading in", [](JittleAudioProcessor&, Editor& e) { Access::rateBox(e).onPress(); },
         [](Editor& e) { return Components{&Access::hintPill(e)}; }},
        {"bypass", [](JittleAudioProcessor& p, Editor&) { setParameter(p, "bypass", 1.0f); },
         [](Editor& e) { return Components{&Access::panel(e)}; }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        processor->lightning.store(false); // as a fresh processor has it
        reopenEditor();
        // The editor is shown so that its repaint requests are recorded; JUCE drops repaint
        // requests from a hidden component.
        editor->setVisible(true);
        if (row.drawingBefore != nullptr)
            setParameter(*processor, row.drawingBefore, 0.8f);
        ticks(3); // the first ticks settle the FREE dimming and the labels

        row.change(*processor, *editor);
        // Only the one tick after the change is recorded. dirty is the union of the areas that
        // tick asked to repaint, and it is compared in editor coordinates.
        const auto dirty = testing_support::recordRepaints(*editor, [this] { editor->tick(); });

        // Maps a component's whole bounds into the editor's coordinates, the space that dirty is
        // compared in.
        auto areaOf = [this](juce::Component* component)
        { return editor->getLocalArea(component, component->getLocalBounds()); };
        // allowed gathers every area this tick may repaint; anything dirty outside it fails the
        // final check.
        juce::RectangleList<int> allowed;
        for (auto* component : row.repainted(*editor))
        {
            EXPECT_TRUE(dirty.containsRectangle(areaOf(component))) << component->getName();
            allowed.add(areaOf(component));
        }
        if (row.playheadStep >= 0)
        {
            auto& pad = Access::sketchPad(*editor);
            // stepColumn gives the column's rectangle in the pad's coordinates, so it is mapped
            // into the editor's coordinates like the other areas.
            const auto column = editor->getLocalArea(&pad, pad.stepColumn(row.playheadStep));
            EXPECT_TRUE(dirty.containsRectangle(column)) << "the column the playhead reaches";
            allowed.add(column);
            EXPECT_FALSE(dirty.containsRectangle(areaOf(&pad))) << "the rest of the pad stays as it is";
        }
        // In this case the mascot must also be at rest, since its area alone would make dirty
        // non-empty.
        if (juce::String(row.what) == "nothing")
        {
            EXPECT_TRUE(dirty.isEmpty()) << "a tick that changes nothing asks for no repaint at all";
        }
        // A mascot that moves repaints on every tick; one at rest asks for nothing.
        auto& figure = Access::mascot(*editor);
        if (!figure.isStill())
        {
            EXPECT_TRUE(dirty.containsRectangle(areaOf(&figure))) << "the mascot moves";
            allowed.add(areaOf(&figure));
        }
        // Whatever remains after the allowed areas are removed was repainted without a change to
        // justify it.
        juce::RectangleList<int> outside(dirty);
        outside.subtract(allowed);
        EXPECT_TRUE(outside.isEmpty()) << "repainted beyond what changed: " << outside.getBounds().toString();
    }
}

TEST_F(EditorTimerTest, PlayheadFollowsTheEnginesSixteenthUnderARunningProcessor)
{
    setParameter(*processor, "st_sketch", 1.0f);
    // At 48 kHz and 120 BPM a beat is 24000 samples and a sixteenth is 6000, which is 12.5 blocks
    // of 480.
    constexpr double rate = 48000.0;
    constexpr int block = 480; // one tick's worth is not needed: any block shows the step
    processor->setPlayConfigDetails(2, 2, rate, block);
    processor->prepareToPlay(rate, block);
    testing_support::TestPlayHead playHead;
    playHead.bpm = 120.0;
    playHead.playing = true;
    // The play head reports playing at 120 BPM; its ppq is set before each block.
    processor->setPlayHead(&playHead);

    juce::AudioBuffer<float> buffer(2, block);
    juce::MidiBuffer midi;
    auto& pad = Access::sketchPad(*editor);
    std::set<int> seen;
    for (int b = 0; b < 400; ++b)
    {
        // ppq = samples / 24000. For example, block 50 starts at sample 24000, which is beat 1.0.
        const double startSample = static_cast<double>(b) * block;
        playHead.ppq = startSample * 120.0 / (rate * 60.0);
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(channel), 0.1f, block);
        processor->processBlock(buffer, midi);
        editor->tick();

        // The step of the block's last sample: 120 BPM, a sixteenth every 6000 samples.
        const auto lastSample = static_cast<long long>(startSample) + block - 1;
        // Block 12 ends at sample 5760 + 479 = 6239, in sixteenth 1. The 400 blocks span 192000
        // samples, or 32 sixteenths, so every step from 0 to 15 appears.
        const int expected = static_cast<int>((lastSample / 6000) % 16);
        EXPECT_EQ(processor->activeSketchStep.load(), expected) << "block " << b;
        EXPECT_EQ(pad.playheadStep, expected);
        seen.insert(pad.playheadStep);
    }
    EXPECT_EQ(seen.size(), 16u);
    // The play head is a local, so it is detached before it goes out of scope.
    processor->setPlayHead(nullptr);
}

TEST_F(EditorTimerTest, PillFollowsARestoredStateWithinOneTick)
{
    auto& pill = Access::presetPill(*editor);
    // The state saved here carries the Jet Wash preset, so restoring it later must bring that
    // preset's name back.
    ASSERT_TRUE(processor->presets.loadPreset(factoryFile("Jet Wash"), true));
    juce::MemoryBlock state;
    processor->getStateInformation(state);

    ASSERT_TRUE(processor->presets.loadPreset(factoryFile("Init"), true));
    // The pill now shows INIT, so a later JET WASH can only come from the restored state.
    editor->tick();
    ASSERT_EQ(pill.name, "INIT");

    processor->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    // Pending messages are run so that anything the restore posts is handled before the tick reads
    // the pill.
    pumpMessages();
    editor->tick();
    EXPECT_EQ(pill.name, "JET WASH");
    EXPECT_TRUE(pill.matchesPreset);
}
} // namespace
