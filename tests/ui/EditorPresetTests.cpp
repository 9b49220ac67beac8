#include "EditorTestFixture.h"

#include "support/MessagePump.h"
#include "support/ProcessorHarness.h"
#include "ui/editor/PresetMenuIds.h"

#include <set>

namespace
{
using Access = JittleEditorTestAccess;

class EditorPresetTest : public EditorTest
{
protected:
    void loadEntry(int index)
    {
        const auto& files = editor->getPresetFiles();
        ASSERT_TRUE(processor->loadPreset(files[index], index < editor->getFactoryCount()));
    }

    juce::String currentName() const { return processor->presetName; }

    static std::vector<juce::PopupMenu::Item> presetItems(const std::vector<juce::PopupMenu::Item>& items)
    {
        std::vector<juce::PopupMenu::Item> entries;
        for (const auto& item : items)
            if (item.itemID > 0 && item.itemID != PresetMenuIds::savePreset &&
                item.itemID != PresetMenuIds::deletePreset)
                entries.push_back(item);
        return entries;
    }
};

TEST_F(EditorPresetTest, ListHasFactoryPresetsInTableOrderThenUserPresetsSorted)
{
    writeUserPreset("b");
    writeUserPreset("A");
    writeUserPreset("c");
    writeText(userFolder().getChildFile("notes.txt"), "not a preset");
    writeUserPreset("sub/deeper");
    userFolder().getChildFile("folder.xml").createDirectory();

    editor->refreshPresetList();
    auto expected = JittleAudioProcessor::getFactoryPresetNames();
    ASSERT_EQ(expected.size(), 14);
    EXPECT_EQ(editor->getFactoryCount(), 14);
    expected.addArray(juce::StringArray{"A", "b", "c"});
    EXPECT_EQ(listedNames(), expected);

    // A factory file that has gone missing is simply left out.
    ASSERT_TRUE(factoryFile("Rewind").deleteFile());
    editor->refreshPresetList();
    expected.removeString("Rewind");
    EXPECT_EQ(editor->getFactoryCount(), 13);
    EXPECT_EQ(listedNames(), expected);
}

TEST_F(EditorPresetTest, SteppingWrapsBothWaysAndCountsFromEntryZeroWhenTheCurrentPresetIsUnlisted)
{
    writeUserPreset("Mine");
    writeUserPreset("Yours");
    editor->refreshPresetList();
    const int last = editor->getPresetFiles().size() - 1;
    ASSERT_EQ(last, 15);

    constexpr int unlisted = -1;
    struct Row
    {
        int from;
        int delta;
        int to;
    };
    const Row rows[] = {{0, -1, last}, {last, +1, 0},     {3, +1, 4},          {13, +1, 14},
                        {14, -1, 13},  {unlisted, +1, 1}, {unlisted, -1, last}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE("from " + std::to_string(row.from) + " by " + std::to_string(row.delta));
        if (row.from == unlisted)
        {
            // A user preset deleted outside the plug-in is still the current one.
            processor->presetName = "Gone";
            processor->presetIsFactory = false;
        }
        else
            loadEntry(row.from);

        editor->stepPreset(row.delta);
        EXPECT_EQ(currentName(), listedNames()[row.to]);
        EXPECT_EQ(processor->presetIsFactory, row.to < 14);
    }
}

TEST_F(EditorPresetTest, PillArrowsStepThePresets)
{
    auto& pill = Access::presetPill(*editor);
    pill.onNext();
    EXPECT_EQ(currentName(), "Half Time");
    pill.onPrevious();
    pill.onPrevious();
    EXPECT_EQ(currentName(), "Stand Back");
}

TEST_F(EditorPresetTest, SteppingAnEmptyListDoesNothing)
{
    for (const auto& file : factoryFolder().findChildFiles(juce::File::findFiles, false, "*.xml"))
        file.deleteFile();
    editor->refreshPresetList();
    testing_support::setParameter(*processor, "jt_gate", 0.5f);

    editor->stepPreset(+1);
    editor->stepPreset(-1);
    EXPECT_EQ(currentName(), "Init");
    EXPECT_EQ(value("jt_gate"), 0.5f);
}

TEST_F(EditorPresetTest, MenuWithoutUserPresetsHasTheFactorySectionAndTheCommands)
{
    const auto items = testing_support::itemsOf(editor->buildPresetMenu());
    ASSERT_EQ(items.size(), 18u);
    EXPECT_TRUE(items[0].isSectionHeader);
    EXPECT_EQ(items[0].text, "FACTORY");
    const auto names = JittleAudioProcessor::getFactoryPresetNames();
    for (int i = 0; i < 14; ++i)
    {
        const auto& item = items[static_cast<size_t>(i + 1)];
        EXPECT_EQ(item.itemID, i + 1);
        EXPECT_EQ(item.text, names[i]);
        EXPECT_TRUE(item.isEnabled);
        EXPECT_EQ(item.isTicked, i == 0) << "Init is the current preset";
    }
    EXPECT_TRUE(items[15].isSeparator);
    EXPECT_EQ(items[16].itemID, 1001);
    EXPECT_EQ(items[16].text, "Save preset...");
    EXPECT_TRUE(items[16].isEnabled);
    EXPECT_EQ(items[17].itemID, 1002);
    EXPECT_EQ(items[17].text, "Delete preset");
    EXPECT_FALSE(items[17].isEnabled) << "the initial state counts as a factory preset";
}

TEST_F(EditorPresetTest, MenuWithUserPresetsAddsTheirSectionAndTicksTheCurrentOne)
{
    writeUserPreset("Mine");
    writeUserPreset("Init"); // same file name as a factory preset
    editor->refreshPresetList();
    loadEntry(15); // "Mine"

    auto items = testing_support::itemsOf(editor->buildPresetMenu());
    ASSERT_EQ(items.size(), 22u);
    EXPECT_TRUE(items[15].isSeparator);
    EXPECT_TRUE(items[16].isSectionHeader);
    EXPECT_EQ(items[16].text, "YOUR PRESETS");
    EXPECT_EQ(items[17].itemID, 15);
    EXPECT_EQ(items[17].text, "Init");
    EXPECT_EQ(items[18].itemID, 16);
    EXPECT_EQ(items[18].text, "Mine");
    EXPECT_TRUE(items[18].isTicked);
    EXPECT_TRUE(items[19].isSeparator);
    EXPECT_TRUE(items[21].isEnabled) << "a user preset can be deleted";

    int ticked = 0;
    for (const auto& item : presetItems(items))
        ticked += item.isTicked ? 1 : 0;
    EXPECT_EQ(ticked, 1);

    // A factory and a user preset of the same file name are both ticked.
    loadEntry(0);
    items = testing_support::itemsOf(editor->buildPresetMenu());
    EXPECT_TRUE(items[1].isTicked);
    EXPECT_TRUE(items[17].isTicked);
    EXPECT_FALSE(items[21].isEnabled);
}

TEST_F(EditorPresetTest, MenuResultsLoadTheirEntryAndIgnoreEverythingElse)
{
    writeUserPreset("Mine", "jt_pan", "0.25");
    testing_support::setParameter(*processor, "jt_gate", 0.5f);

    for (const int ignored : {0, -1, 17, 999, 1003, 5000})
    {
        editor->handlePresetMenuResult(ignored);
        EXPECT_EQ(currentName(), "Init") << ignored;
        EXPECT_EQ(value("jt_gate"), 0.5f);
    }
    editor->handlePresetMenuResult(PresetMenuIds::deletePreset);
    EXPECT_EQ(Access::openDialog(*editor), nullptr) << "deleting is not offered for a factory preset";

    editor->handlePresetMenuResult(3);
    EXPECT_EQ(currentName(), "Fill Machine");
    EXPECT_TRUE(processor->presetIsFactory);

    // The menu rebuilds the list when it opens, so a preset saved meanwhile is there.
    editor->showPresetMenu();
    testing_support::closeOpenMenus();
    editor->handlePresetMenuResult(15);
    EXPECT_EQ(currentName(), "Mine");
    EXPECT_FALSE(processor->presetIsFactory);
    EXPECT_EQ(value("jt_pan"), 0.25f);
}

TEST_F(EditorPresetTest, ChoosingFromTheOpenMenuLoadsThePreset)
{
    editor->showPresetMenu();
    auto* menu = juce::ModalComponentManager::getInstance()->getModalComponent(0);
    ASSERT_NE(menu, nullptr);
    menu->exitModalState(12); // "Drum Breaker"
    testing_support::runPendingMessages();
    EXPECT_EQ(currentName(), "Drum Breaker");
    EXPECT_EQ(Access::presetPill(*editor).name, "DRUM BREAKER");
}

TEST_F(EditorPresetTest, MoreThanAThousandPresetsStayReachableBesideTheCommands)
{
    constexpr int userCount = 1010;
    for (int i = 0; i < userCount; ++i)
        writeUserPreset("User " + juce::String(i).paddedLeft('0', 4), "st_seed", juce::String(i + 1));
    editor->refreshPresetList();
    const int total = editor->getPresetFiles().size();
    ASSERT_EQ(total, 14 + userCount);

    const auto items = testing_support::itemsOf(editor->buildPresetMenu());
    const auto entries = presetItems(items);
    ASSERT_EQ(static_cast<int>(entries.size()), total);
    std::set<int> ids;
    for (const auto& item : entries)
        ids.insert(item.itemID);
    EXPECT_EQ(static_cast<int>(ids.size()), total) << "every entry has an ID of its own";
    EXPECT_EQ(ids.count(PresetMenuIds::savePreset) + ids.count(PresetMenuIds::deletePreset), 0u);

    for (const int index : {0, 999, 1000, 1001, total - 1})
    {
        SCOPED_TRACE("entry " + std::to_string(index));
        const auto& item = entries[static_cast<size_t>(index)];
        EXPECT_EQ(item.text, listedNames()[index]);
        editor->handlePresetMenuResult(item.itemID);
        EXPECT_EQ(currentName(), listedNames()[index]);
    }
    EXPECT_EQ(value("st_seed"), static_cast<float>(userCount));
}

TEST_F(EditorPresetTest, SaveResultSavesTrimmedNamesAndIgnoresCancelAndBlanks)
{
    editor->handleSaveDialogResult(0, "Cancelled");
    editor->handleSaveDialogResult(1, "   ");
    editor->handleSaveDialogResult(1, "");
    EXPECT_TRUE(userFolder().findChildFiles(juce::File::findFiles, false, "*").isEmpty());
    EXPECT_EQ(currentName(), "Init");

    testing_support::setParameter(*processor, "jt_drive", 0.3f);
    editor->handleSaveDialogResult(1, "  Wobble  ");
    EXPECT_TRUE(userFile("Wobble").existsAsFile());
    EXPECT_EQ(currentName(), "Wobble");
    EXPECT_TRUE(listedNames().contains("Wobble")) << "the list is rebuilt";
    EXPECT_EQ(Access::presetPill(*editor).name, "WOBBLE");
    EXPECT_TRUE(Access::presetPill(*editor).matchesPreset);
    EXPECT_EQ(
        dynamic_cast<juce::Slider&>(Access::controlFor(*editor, "jt_drive")).getDoubleClickReturnValue(),
        processor->getPresetValue("jt_drive"));

    // The same name again replaces the file without a question.
    testing_support::setParameter(*processor, "jt_drive", 0.6f);
    editor->handleSaveDialogResult(1, "Wobble");
    ASSERT_TRUE(processor->loadPreset(userFile("Wobble"), false));
    EXPECT_NEAR(value("jt_drive"), 0.6f, 1e-6);
}

TEST_F(EditorPresetTest, SaveDialogIsPrefilledForAUserPresetAndEmptyForAFactoryOne)
{
    editor->showSaveDialog();
    auto* dialog = Access::openDialog(*editor);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getName(), "Save preset");
    EXPECT_EQ(dialog->getDescription(), "Save preset. Name your mischief:");
    EXPECT_EQ(dialog->getAlertType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_EQ(dialog->getNumButtons(), 2);
    EXPECT_TRUE(dialog->isCurrentlyModal());
    ASSERT_NE(dialog->getTextEditor("name"), nullptr);
    EXPECT_EQ(dialog->getTextEditorContents("name"), "");

    // The user types a name and presses Save.
    dialog->getTextEditor("name")->setText("  Fresh One ");
    dialog->exitModalState(1);
    testing_support::runPendingMessages();
    EXPECT_EQ(Access::openDialog(*editor), nullptr) << "the dialog is gone";
    EXPECT_TRUE(userFile("Fresh One").existsAsFile());
    EXPECT_EQ(currentName(), "Fresh One");

    editor->showSaveDialog();
    dialog = Access::openDialog(*editor);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTextEditorContents("name"), "Fresh One");
    dialog->exitModalState(0);
    testing_support::runPendingMessages();
    EXPECT_EQ(Access::openDialog(*editor), nullptr);
}

TEST_F(EditorPresetTest, DeletingTheCurrentUserPresetLoadsTheFirstEntry)
{
    testing_support::setParameter(*processor, "jt_gate", 0.5f);
    ASSERT_TRUE(processor->saveUserPreset("Doomed").existsAsFile());
    editor->refreshPresetList();

    editor->handleDeleteDialogResult(0, userFile("Doomed"));
    EXPECT_TRUE(userFile("Doomed").existsAsFile()) << "cancel keeps it";

    editor->handleDeleteDialogResult(1, userFile("Doomed"));
    EXPECT_FALSE(userFile("Doomed").existsAsFile());
    EXPECT_FALSE(listedNames().contains("Doomed"));
    EXPECT_EQ(currentName(), "Init");
    EXPECT_TRUE(processor->presetIsFactory);
    EXPECT_EQ(value("jt_gate"), 0.0f);
    EXPECT_EQ(Access::presetPill(*editor).name, "INIT");

    // A delete that fails changes nothing.
    processor->presetName = "Ghost";
    editor->handleDeleteDialogResult(1, userFile("Ghost"));
    EXPECT_EQ(currentName(), "Ghost");
}

TEST_F(EditorPresetTest, DeletingTheLastPresetOfAnEmptyListLoadsNothing)
{
    ASSERT_TRUE(processor->saveUserPreset("Alone").existsAsFile());
    for (const auto& file : factoryFolder().findChildFiles(juce::File::findFiles, false, "*.xml"))
        file.deleteFile();

    editor->handleDeleteDialogResult(1, userFile("Alone"));
    EXPECT_FALSE(userFile("Alone").existsAsFile());
    EXPECT_TRUE(editor->getPresetFiles().isEmpty());
    EXPECT_EQ(currentName(), "Alone");
}

TEST_F(EditorPresetTest, DeleteDialogAsksAboutTheCurrentUserPresetOnly)
{
    editor->showDeleteDialog();
    EXPECT_EQ(Access::openDialog(*editor), nullptr) << "no dialog for a factory preset";

    ASSERT_TRUE(processor->saveUserPreset("Old/Stuff").existsAsFile());
    editor->handlePresetMenuResult(PresetMenuIds::deletePreset);
    auto* dialog = Access::openDialog(*editor);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getName(), "Delete preset");
    EXPECT_EQ(dialog->getDescription(), "Delete preset. Delete 'Old/Stuff'? This can't be undone.");
    EXPECT_EQ(dialog->getAlertType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ(dialog->getNumButtons(), 2);

    dialog->exitModalState(1);
    testing_support::runPendingMessages();
    EXPECT_FALSE(
        userFolder().getChildFile(juce::File::createLegalFileName("Old/Stuff") + ".xml").existsAsFile());
    EXPECT_EQ(currentName(), "Init");
}

TEST_F(EditorPresetTest, PillShowsTheNameInCapitalsAndDimsWhenTheSettingsNoLongerMatch)
{
    auto& pill = Access::presetPill(*editor);
    EXPECT_EQ(pill.name, "INIT");
    EXPECT_TRUE(pill.matchesPreset);

    editor->stepPreset(+2);
    EXPECT_EQ(pill.name, "FILL MACHINE");

    testing_support::setParameter(*processor, "jt_repeat", 0.1f);
    EXPECT_TRUE(pill.matchesPreset) << "only the next tick notices";
    editor->tick();
    EXPECT_FALSE(pill.matchesPreset);
    testing_support::setParameter(*processor, "jt_repeat", 0.75f);
    editor->tick();
    EXPECT_TRUE(pill.matchesPreset);

    // A preset loaded by the host shows on the next tick.
    ASSERT_TRUE(processor->loadPreset(factoryFile("Jet Wash"), true));
    editor->tick();
    EXPECT_EQ(pill.name, "JET WASH");
}

TEST_F(EditorPresetTest, DoubleClickValuesFollowTheLoadedPreset)
{
    struct Row
    {
        const char* id;
        double value;
    };
    const Row standBack[] = {{"jt_repeat", 0.7}, {"st_seed", 1337}, {"st_free_ms", 125}, {"jt_half", 0},
                             {"mix", 1},         {"gain", 0},       {"jt_pan", 0.5}};
    ASSERT_TRUE(processor->loadPreset(factoryFile("Stand Back"), true));
    editor->tick();
    for (const auto& row : standBack)
    {
        auto& knob = dynamic_cast<juce::Slider&>(Access::controlFor(*editor, row.id));
        EXPECT_TRUE(knob.isDoubleClickReturnEnabled()) << row.id;
        EXPECT_NEAR(knob.getDoubleClickReturnValue(), row.value, 1e-6) << row.id;
    }

    // An Alt-click returns the knob to the preset's value, not to the default.
    auto& repeat = dynamic_cast<juce::Slider&>(Access::controlFor(*editor, "jt_repeat"));
    repeat.setValue(0.2, juce::sendNotificationSync);
    repeat.mouseDown(testing_support::mouseEvent(
        repeat, {20.0f, 20.0f}, testing_support::leftButton(juce::ModifierKeys::altModifier)));
    repeat.mouseUp(testing_support::mouseEvent(repeat, {20.0f, 20.0f},
                                               testing_support::leftButton(juce::ModifierKeys::altModifier)));
    EXPECT_NEAR(value("jt_repeat"), 0.7f, 1e-6);

    editor->stepPreset(-1); // "Sketchy", then its values are the knobs' return values
    EXPECT_NEAR(
        dynamic_cast<juce::Slider&>(Access::controlFor(*editor, "jt_repeat")).getDoubleClickReturnValue(),
        0.0, 1e-6);
    EXPECT_NEAR(
        dynamic_cast<juce::Slider&>(Access::controlFor(*editor, "st_sketch")).getDoubleClickReturnValue(),
        1.0, 1e-6);
}
} // namespace
