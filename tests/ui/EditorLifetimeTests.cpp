/*
 * Checks that the editor can be opened and closed many times while an audio thread keeps calling
 * processBlock, and that menus and dialogs opened from the window do nothing when their answer
 * arrives after the window is gone. The fixture's topModal reads the newest modal component.
 * AudioThread prepares the processor, feeds it blocks on its own thread and releases it on
 * destruction. Each scenario closes the editor with editor.reset() and then pumps messages, so
 * queued modal results are delivered to a window that no longer exists. Each test then checks that
 * the preset, parameters and window count are unchanged.
 */
#include "EditorTestFixture.h"

#include "support/MessagePump.h"
#include "support/PopupMenus.h"
#include "support/ProcessorHarness.h"
#include "ui/editor/PresetMenuIds.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using Access = JittleEditorTestAccess;

class EditorLifetimeTest : public EditorTest
{
protected:
    // The top-most modal component: an open popup menu or dialog.
    static juce::Component* topModal()
    {
        // Index 0 is the most recently entered modal component, so right after a show call it is
        // the menu or dialog that call opened; it is null when nothing is modal.
        return juce::ModalComponentManager::getInstance()->getModalComponent(0);
    }
};

// Runs the processor's audio callback on a thread of its own until destroyed, as a host does.
class AudioThread
{
public:
    explicit AudioThread(JittleAudioProcessor& p) : processor(p)
    {
        // Layout and rate are set before prepareToPlay, so the processor prepares for 2 in, 2 out
        // at 48 kHz in 256-sample blocks, the same block size run() fills.
        processor.setPlayConfigDetails(2, 2, 48000.0, 256);
        processor.prepareToPlay(48000.0, 256);
        // The thread starts only after preparation, and it is declared after running and blocks,
        // so both atomics are initialised before the lambda reads them.
        thread = std::thread([this] { run(); });
    }

    ~AudioThread()
    {
        // The join waits for the block in progress, and releaseResources comes after it, so
        // releasing never overlaps a processBlock call.
        running = false;
        thread.join();
        processor.releaseResources();
    }

    int blocksRun() const { return blocks.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer(2, 256);
        juce::MidiBuffer midi;
        double phase = 0.0;
        while (running)
        {
            // The phase advances 0.05 rad per sample and carries across blocks, so one sine cycle
            // takes about 126 samples (2π/0.05). Both channels get the same sample at amplitude
            // 0.5.
            for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 0.05)
                for (int channel = 0; channel < 2; ++channel)
                    buffer.setSample(channel, i, 0.5f * static_cast<float>(std::sin(phase)));
            processor.processBlock(buffer, midi);
            ++blocks;
            // There is no sleep, so blocks run as fast as the thread allows rather than in real
            // time.
            std::this_thread::yield();
        }
    }

    JittleAudioProcessor& processor;
    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    std::thread thread;
};

TEST_F(EditorLifetimeTest, OpensAndClosesManyTimesWhileAudioRuns)
{
    // The fixture's editor is closed first, so the window count leaves it out and
    // createEditorIfNeeded builds a new window each round.
    editor.reset();
    const int windowsBefore = testing_support::countClickableWindows();
    AudioThread audio(*processor);

    for (int round = 0; round < 30; ++round)
    {
        auto* opened = processor->createEditorIfNeeded();
        ASSERT_NE(opened, nullptr);
        auto* window = dynamic_cast<JittleAudioProcessorEditor*>(opened);
        ASSERT_NE(window, nullptr) << "the processor opens its own window";

        // Some use between opening and closing: a knob, a preset step, a resize, frames, a paint.
        auto& knob = dynamic_cast<juce::Slider&>(Access::controlFor(*window, "jt_repeat"));
        // The knob cycles through 0.0, 0.1, ..., 0.9 over each ten rounds.
        knob.setValue(0.1 * (round % 10), juce::sendNotificationSync);
        window->getPresetBar().step(round % 2 == 0 ? +1 : -1);
        // The width grows 13 px a round, from 335 to 712 in round 29, and the height keeps the
        // 558:708 ratio. In round 0 that gives 335 × 708 / 558 = 425.03, so 425. The scale runs
        // from about 0.60 to 1.276, inside the range checked below.
        window->setSize(335 + 13 * round, juce::roundToInt((335 + 13 * round) * 708.0 / 558.0));
        for (int frame = 0; frame < 3; ++frame)
            window->tick();
        testing_support::paintToImage(*window);
        testing_support::pumpMessages();

        // Telling the processor first, as a host does, clears its active editor; the null check
        // after the loop depends on it.
        processor->editorBeingDeleted(opened);
        delete opened;
    }

    EXPECT_EQ(processor->getActiveEditor(), nullptr);
    EXPECT_EQ(testing_support::countClickableWindows(), windowsBefore) << "no window left behind";
    EXPECT_GT(audio.blocksRun(), 0);
    EXPECT_GE(processor->uiScale.load(), 0.6f);
    EXPECT_LE(processor->uiScale.load(), 1.3f);
}

TEST_F(EditorLifetimeTest, AMenuAnsweredAfterTheWindowClosedDoesNothing)
{
    struct Row
    {
        const char* what;
        std::function<void(JittleAudioProcessorEditor&)> open;
        int choice;
    };
    const Row rows[] = {
        {"preset menu, choosing a preset", [](JittleAudioProcessorEditor& e) { e.getPresetBar().showMenu(); },
         5},
        {"preset menu, choosing to save", [](JittleAudioProcessorEditor& e) { e.getPresetBar().showMenu(); },
         PresetMenuIds::savePreset},
        {"INIT menu",
         [](JittleAudioProcessorEditor& e) { e.showResetMenu(Access::controlFor(e, "jt_gate"), "jt_gate"); },
         1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        reopenEditor();
        testing_support::setParameter(*processor, "jt_gate", 0.5f);

        row.open(*editor);
        juce::Component::SafePointer<juce::Component> menu(topModal());
        ASSERT_NE(menu.getComponent(), nullptr);

        // The user picks an item, and the host closes the window before the answer is delivered.
        menu->exitModalState(row.choice);
        editor.reset();
        testing_support::pumpMessages();

        // The name still being Init and the gate still 0.5 show that neither a preset load nor the
        // reset happened; zero modal components shows that no save dialog opened.
        EXPECT_EQ(processor->presets.getPresetName(), "Init");
        EXPECT_EQ(value("jt_gate"), 0.5f);
        EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0)
            << "no dialog opened";
        testing_support::closeOpenMenus();
    }
}

TEST_F(EditorLifetimeTest, ClosingTheWindowClosesItsMenus)
{
    const int windowsBefore = testing_support::countClickableWindows();
    editor->getPresetBar().showMenu();
    editor->showResetMenu(Access::controlFor(*editor, "jt_pan"), "jt_pan");
    Access::grooveBar(*editor).showShapesMenu();
    // Each of the three menus adds one clickable window.
    ASSERT_EQ(testing_support::countClickableWindows(), windowsBefore + 3);

    editor.reset();
    // No modal component is left right after reset, before any pumping; the window count is
    // checked only after pumping.
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    testing_support::pumpMessages();
    EXPECT_EQ(testing_support::countClickableWindows(), windowsBefore);
    EXPECT_EQ(processor->presets.getPresetName(), "Init");
}

TEST_F(EditorLifetimeTest, ClosingTheWindowClosesItsDialogWithoutActing)
{
    // A saved user preset gives the delete dialog a target and makes "Keep Me" the preset in
    // force.
    ASSERT_TRUE(processor->presets.saveUserPreset("Keep Me").existsAsFile());
    const int windowsBefore = testing_support::countClickableWindows();

    using Show = void (PresetBar::*)();
    // Member pointers run the same checks against the save dialog and the delete dialog.
    for (const Show show : {Show(&PresetBar::showSaveDialog), Show(&PresetBar::showDeleteDialog)})
    {
        reopenEditor();
        (editor->getPresetBar().*show)();
        juce::Component::SafePointer<juce::AlertWindow> dialog(Access::openDialog(*editor));
        ASSERT_NE(dialog.getComponent(), nullptr);
        EXPECT_EQ(testing_support::countClickableWindows(), windowsBefore + 1);

        // The user confirms, and the window closes before the answer is delivered.
        if (auto* nameField = dialog->getTextEditor("name"))
            nameField->setText("Written Too Late");
        dialog->exitModalState(1);
        editor.reset();
        // The dialog is already gone straight after reset, before any message is pumped.
        EXPECT_EQ(dialog.getComponent(), nullptr) << "the window took its dialog with it";
        testing_support::pumpMessages();

        EXPECT_EQ(testing_support::countClickableWindows(), windowsBefore);
        // Nothing was written under the late name, "Keep Me" was not deleted, and it stays the
        // current preset.
        EXPECT_FALSE(userFile("Written Too Late").existsAsFile());
        EXPECT_TRUE(userFile("Keep Me").existsAsFile());
        EXPECT_EQ(processor->presets.getPresetName(), "Keep Me");
    }
}

TEST_F(EditorLifetimeTest, AnOpenDialogIsReplacedByTheNextOne)
{
    editor->getPresetBar().showSaveDialog();
    juce::Component::SafePointer<juce::AlertWindow> first(Access::openDialog(*editor));
    editor->getPresetBar().showSaveDialog();
    testing_support::pumpMessages();
    // Only after pumping is the first dialog checked as destroyed, with exactly one modal
    // component left.
    EXPECT_EQ(first.getComponent(), nullptr);
    ASSERT_NE(Access::openDialog(*editor), nullptr);
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
    // Answering 0 dismisses the replacement so no modal component outlives the test.
    Access::openDialog(*editor)->exitModalState(0);
    testing_support::pumpMessages();
}
} // namespace
