/*
 * Tests PresetBar over a processor's preset store. It covers how the list is built, stepping and
 * wrapping, the pill, menu contents and ID mapping, and the save and delete dialogs. Files written
 * into the user folder appear only after refreshList(), and the pill's name and match state change
 * only on refreshDisplay(). The fixture counts onPresetChanged calls so tests can check that the
 * window is told of changes. Dialog and menu results arrive as messages, so tests that end a modal
 * state run pending messages before checking.
 */
#include "presets/PresetTestSupport.h"
#include "support/MessagePump.h"
#include "support/PopupMenus.h"
#include "support/ProcessorHarness.h"
#include "ui/components/GremlinLookAndFeel.h"
#include "ui/editor/PresetBar.h"
#include "ui/editor/PresetMenuIds.h"

#include <set>

namespace
{
// A preset bar on its own, set up as the window sets it up: the factory set written, the list read
// and the pill showing the current preset.
class PresetBarTest : public PresetTest
{
protected:
    // Returns early if the base setup failed fatally, so no bar is built over a broken processor.
    void SetUp() override
    {
        PresetTest::SetUp();
        if (HasFatalFailure())
            return;
        dialogParent.setSize(558, 708);
        processor->presets.ensureFactoryPresets();
        bar = std::make_unique<PresetBar>(processor->presets, dialogParent, look);
        bar->onPresetChanged = [this] { ++presetChanges; };
        bar->refreshList();
        bar->refreshDisplay();
        // The setup itself may fire the callback, so the counter is cleared so that each test sees
        // only its own changes.
        presetChanges = 0;
    }

    // Open menus are closed before the bar goes, so a menu opened by one test does not outlive it.
    void TearDown() override
    {
        testing_support::closeOpenMenus();
        bar.reset();
        PresetTest::TearDown();
    }

    // Factory entries come first in the list, so an index below factoryCount is loaded as a
    // factory preset.
    void loadEntry(int index)
    {
        const auto& list = bar->getList();
        ASSERT_TRUE(processor->presets.loadPreset(list.files[index], index < list.factoryCount));
    }

    juce::String currentName() const { return processor->presets.getPresetName(); }

    juce::File userFile(const juce::String& name) const { return userFolder().getChildFile(name + ".xml"); }

    // A small user preset file that sets one parameter.
    juce::File writeUserPreset(const juce::String& name, const juce::String& id = "jt_repeat",
                               const juce::String& value = "0.5")
    {
        // Writes a preset file whose presetName attribute equals the file name.
        return writeText(userFile(name), presetText(param(id, value), " presetName=\"" + name + "\""));
    }

    // Names are in list order, so index i here matches files[i].
    juce::StringArray listedNames() const
    {
        juce::StringArray names;
        for (const auto& file : bar->getList().files)
            names.add(file.getFileNameWithoutExtension());
        return names;
    }

    // Keeps only preset entries by dropping headers and separators, which have no positive ID, and
    // the save and delete commands.
    static std::vector<juce::PopupMenu::Item> presetItems(const std::vector<juce::PopupMenu::Item>& items)
    {
        std::vector<juce::PopupMenu::Item> entries;
        for (const auto& item : items)
            if (item.itemID > 0 && item.itemID != PresetMenuIds::savePreset &&
                item.itemID != PresetMenuIds::deletePreset)
                entries.push_back(item);
        return entries;
    }

    GremlinLookAndFeel look;
    juce::Component dialogParent;
    std::unique_ptr<PresetBar> bar;
    int presetChanges = 0;
};

TEST_F(PresetBarTest, ListHasFactoryPresetsInTableOrderThenUserPresetsSorted)
{
    writeUserPreset("b");
    writeUserPreset("A");
    writeUserPreset("c");
    // A text file, a preset in a subfolder and a folder named like a preset are all expected to be
    // left out, so only A, b and c follow the factory entries.
    writeText(userFolder().getChildFile("notes.txt"), "not a preset");
    writeUserPreset("sub/deeper");
    userFolder().getChildFile("folder.xml").createDirectory();

    bar->refreshList();
    auto expected = factoryPresetNames();
    // The factory set has 14 entries, listed in the order factoryPresetNames() gives.
    ASSERT_EQ(expected.size(), 14);
    EXPECT_EQ(bar->getList().factoryCount, 14);
    expected.addArray(juce::StringArray{"A", "b", "c"});
    EXPECT_EQ(listedNames(), expected);

    // A factory file that has gone missing is simply left out.
    ASSERT_TRUE(factoryFile("Rewind").deleteFile());
    bar->refreshList();
    expected.removeString("Rewind");
    // factoryCount follows the files actually found, so it drops from 14 to 13.
    EXPECT_EQ(bar->getList().factoryCount, 13);
    EXPECT_EQ(listedNames(), expected);
}

TEST_F(PresetBarTest, SteppingWrapsBothWaysAndCountsFromEntryZeroWhenTheCurrentPresetIsUnlisted)
{
    writeUserPreset("Mine");
    writeUserPreset("Yours");
    bar->refreshList();
    const int last = bar->getList().files.size() - 1;
    // 14 factory entries plus the 2 user presets give 16 entries, so the last index is 15.
    ASSERT_EQ(last, 15);

    constexpr int unlisted = -1;
    struct Row
    {
        int from;
        int delta;
        int to;
    };
    // Rows cover wrapping at both ends and the crossing between factory entry 13 and user entry
    // 14. An unlisted preset steps as if it were entry 0, giving 1 forwards and the last entry
    // backwards.
    const Row rows[] = {{0, -1, last}, {last, +1, 0},     {3, +1, 4},          {13, +1, 14},
                        {14, -1, 13},  {unlisted, +1, 1}, {unlisted, -1, last}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE("from " + std::to_string(row.from) + " by " + std::to_string(row.delta));
        if (row.from == unlisted)
        {
            // A user preset deleted outside the plug-in is still the current one.
            processor->presets.setCurrentPreset("Gone", false);
        }
        else
            loadEntry(row.from);

        bar->step(row.delta);
        EXPECT_EQ(currentName(), listedNames()[row.to]);
        // Entries below 14 are the factory ones, so the factory flag must follow the destination.
        EXPECT_EQ(processor->presets.isPresetFactory(), row.to < 14);
    }
}

TEST_F(PresetBarTest, PillArrowsStepThePresets)
{
    auto& pill = bar->getPill();
    // From Init, entry 0, next gives entry 1. Two steps back then wrap from 0 to entry 13, the
    // last factory preset, since there are no user presets.
    pill.onNext();
    EXPECT_EQ(currentName(), "Half Time");
    pill.onPrevious();
    pill.onPrevious();
    EXPECT_EQ(currentName(), "Stand Back");
}

TEST_F(PresetBarTest, SteppingAnEmptyListDoesNothing)
{
    for (const auto& file : factoryFolder().findChildFiles(juce::File::findFiles, false, "*.xml"))
        file.deleteFile();
    bar->refreshList();
    testing_support::setParameter(*processor, "jt_gate", 0.5f);

    // With no entries, stepping must neither load nor reset anything, so the parameter keeps 0.5
    // and the name stays Init.
    bar->step(+1);
    bar->step(-1);
    EXPECT_EQ(currentName(), "Init");
    EXPECT_EQ(value("jt_gate"), 0.5f);
}

TEST_F(PresetBarTest, MenuWithoutUserPresetsHasTheFactorySectionAndTheCommands)
{
    const auto items = testing_support::itemsOf(bar->buildMenu());
    // 1 header, 14 presets, 1 separator and the 2 commands give 18 items.
    ASSERT_EQ(items.size(), 18u);
    EXPECT_TRUE(items[0].isSectionHeader);
    EXPECT_EQ(items[0].text, "FACTORY");
    const auto names = factoryPresetNames();
    for (int i = 0; i < 14; ++i)
    {
        const auto& item = items[static_cast<size_t>(i + 1)];
        // Preset IDs are list index + 1, so 0 stays free for a dismissed menu.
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
    // Delete is disabled because the current preset counts as a factory one.
    EXPECT_FALSE(items[17].isEnabled) << "the initial state counts as a factory preset";
}

TEST_F(PresetBarTest, MenuWithUserPresetsAddsTheirSectionAndTicksTheCurrentOne)
{
    writeUserPreset("Mine");
    writeUserPreset("Init"); // same file name as a factory preset
    bar->refreshList();
    // User entries sort as Init then Mine, so Mine is entry 15.
    loadEntry(15); // "Mine"

    auto items = testing_support::itemsOf(bar->buildMenu());
    // The factory block fills items 0 to 14. Then come separator 15, header 16, user items 17 and
    // 18, separator 19, and the commands at 20 and 21.
    ASSERT_EQ(items.size(), 22u);
    EXPECT_TRUE(items[15].isSeparator);
    EXPECT_TRUE(items[16].isSectionHeader);
    EXPECT_EQ(items[16].text, "YOUR PRESETS");
    // The user Init is list index 14, so it gets ID 15, and Mine gets ID 16.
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
    // Ticking goes by name, so loading factory Init ticks both Init entries, and delete is
    // disabled again.
    items = testing_support::itemsOf(bar->buildMenu());
    EXPECT_TRUE(items[1].isTicked);
    EXPECT_TRUE(items[17].isTicked);
    EXPECT_FALSE(items[21].isEnabled);
}

TEST_F(PresetBarTest, MenuResultsLoadTheirEntryAndIgnoreEverythingElse)
{
    writeUserPreset("Mine", "jt_pan", "0.25");
    testing_support::setParameter(*processor, "jt_gate", 0.5f);

    // No refresh has run since Mine was written, so IDs 1 to 14 exist. 17 and the larger numbers
    // map to no entry or command, and 0 and -1 are not valid results either.
    for (const int ignored : {0, -1, 17, 999, 1003, 5000})
    {
        bar->handleMenuResult(ignored);
        EXPECT_EQ(currentName(), "Init") << ignored;
        EXPECT_EQ(value("jt_gate"), 0.5f);
    }
    bar->handleMenuResult(PresetMenuIds::deletePreset);
    EXPECT_EQ(bar->getOpenDialog(), nullptr) << "deleting is not offered for a factory preset";

    // ID 3 maps to entry 2.
    bar->handleMenuResult(3);
    EXPECT_EQ(currentName(), "Fill Machine");
    EXPECT_TRUE(processor->presets.isPresetFactory());

    // The menu rebuilds the list when it opens, so a preset saved meanwhile is there.
    bar->showMenu();
    testing_support::closeOpenMenus();
    bar->handleMenuResult(15);
    EXPECT_EQ(currentName(), "Mine");
    EXPECT_FALSE(processor->presets.isPresetFactory());
    EXPECT_EQ(value("jt_pan"), 0.25f);
}

TEST_F(PresetBarTest, ChoosingFromTheOpenMenuLoadsThePreset)
{
    bar->showMenu();
    auto* menu = juce::ModalComponentManager::getInstance()->getModalComponent(0);
    ASSERT_NE(menu, nullptr);
    // ID 12 is entry 11. The result is delivered asynchronously, hence the message pump before
    // checking.
    menu->exitModalState(12); // "Drum Breaker"
    testing_support::runPendingMessages();
    EXPECT_EQ(currentName(), "Drum Breaker");
    EXPECT_EQ(bar->getPill().name, "DRUM BREAKER");
}

TEST_F(PresetBarTest, MoreThanAThousandPresetsStayReachableBesideTheCommands)
{
    constexpr int userCount = 1010;
    for (int i = 0; i < userCount; ++i)
        writeUserPreset("User " + juce::String(i).paddedLeft('0', 4), "st_seed", juce::String(i + 1));
    bar->refreshList();
    const int total = bar->getList().files.size();
    // 14 factory entries + 1010 user presets give 1024.
    ASSERT_EQ(total, 14 + userCount);

    const auto items = testing_support::itemsOf(bar->buildMenu());
    const auto entries = presetItems(items);
    ASSERT_EQ(static_cast<int>(entries.size()), total);
    std::set<int> ids;
    for (const auto& item : entries)
        ids.insert(item.itemID);
    EXPECT_EQ(static_cast<int>(ids.size()), total) << "every entry has an ID of its own";
    // With plain index + 1 numbering, entries 1000 and 1001 would get 1001 and 1002, the command
    // IDs seen in the factory-only menu, so this checks that no preset takes them.
    EXPECT_EQ(ids.count(PresetMenuIds::savePreset) + ids.count(PresetMenuIds::deletePreset), 0u);

    // The indexes sit on both sides of that clash and at both ends of the list.
    for (const int index : {0, 999, 1000, 1001, total - 1})
    {
        SCOPED_TRACE("entry " + std::to_string(index));
        const auto& item = entries[static_cast<size_t>(index)];
        EXPECT_EQ(item.text, listedNames()[index]);
        bar->handleMenuResult(item.itemID);
        EXPECT_EQ(currentName(), listedNames()[index]);
    }
    EXPECT_EQ(value("st_seed"), static_cast<float>(userCount));
}

TEST_F(PresetBarTest, SaveResultSavesTrimmedNamesAndIgnoresCancelAndBlanks)
{
    // Result 0 is a cancel. A name that is blank after trimming is ignored, so neither creates a
    // file nor changes the preset.
    bar->handleSaveDialogResult(0, "Cancelled");
    bar->handleSaveDialogResult(1, "   ");
    bar->handleSaveDialogResult(1, "");
    EXPECT_TRUE(userFolder().findChildFiles(juce::File::findFiles, false, "*").isEmpty());
    EXPECT_EQ(currentName(), "Init");

    EXPECT_EQ(presetChanges, 0) << "nothing saved, nothing changed";

    testing_support::setParameter(*processor, "jt_drive", 0.3f);
    // Surrounding spaces are trimmed before the name becomes the file and preset name.
    bar->handleSaveDialogResult(1, "  Wobble  ");
    EXPECT_TRUE(userFile("Wobble").existsAsFile());
    EXPECT_EQ(currentName(), "Wobble");
    EXPECT_TRUE(listedNames().contains("Wobble")) << "the list is rebuilt";
    EXPECT_EQ(bar->getPill().name, "WOBBLE");
    EXPECT_TRUE(bar->getPill().matchesPreset);
    EXPECT_GT(presetChanges, 0) << "the window hears that the preset's values changed";
    EXPECT_NEAR(processor->presets.getPresetValue("jt_drive"), 0.3f, 1e-6);

    // The same name again replaces the file without a question.
    testing_support::setParameter(*processor, "jt_drive", 0.6f);
    // Saving an existing name overwrites the file in place, so reloading it gives the newer drive
    // value.
    bar->handleSaveDialogResult(1, "Wobble");
    ASSERT_TRUE(processor->presets.loadPreset(userFile("Wobble"), false));
    EXPECT_NEAR(value("jt_drive"), 0.6f, 1e-6);
}

TEST_F(PresetBarTest, SaveDialogIsPrefilledForAUserPresetAndEmptyForAFactoryOne)
{
    // The current preset is factory Init, so the name field starts empty.
    bar->showSaveDialog();
    auto* dialog = bar->getOpenDialog();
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
    // Result 1 is the save button, and the save runs when the pending message is handled.
    dialog->exitModalState(1);
    testing_support::runPendingMessages();
    EXPECT_EQ(bar->getOpenDialog(), nullptr) << "the dialog is gone";
    EXPECT_TRUE(userFile("Fresh One").existsAsFile());
    EXPECT_EQ(currentName(), "Fresh One");

    bar->showSaveDialog();
    dialog = bar->getOpenDialog();
    ASSERT_NE(dialog, nullptr);
    // The current preset is now the user preset just saved, so its name is filled in.
    EXPECT_EQ(dialog->getTextEditorContents("name"), "Fresh One");
    dialog->exitModalState(0);
    testing_support::runPendingMessages();
    EXPECT_EQ(bar->getOpenDialog(), nullptr);
}

TEST_F(PresetBarTest, DeletingTheCurrentUserPresetLoadsTheFirstEntry)
{
    testing_support::setParameter(*processor, "jt_gate", 0.5f);
    ASSERT_TRUE(processor->presets.saveUserPreset("Doomed").existsAsFile());
    bar->refreshList();

    // Result 0 cancels and leaves the file.
    bar->handleDeleteDialogResult(0, userFile("Doomed"));
    EXPECT_TRUE(userFile("Doomed").existsAsFile()) << "cancel keeps it";

    // Deleting the current preset loads entry 0, factory Init, which also restores jt_gate to 0.
    bar->handleDeleteDialogResult(1, userFile("Doomed"));
    EXPECT_FALSE(userFile("Doomed").existsAsFile());
    EXPECT_FALSE(listedNames().contains("Doomed"));
    EXPECT_EQ(currentName(), "Init");
    EXPECT_TRUE(processor->presets.isPresetFactory());
    EXPECT_EQ(value("jt_gate"), 0.0f);
    EXPECT_EQ(bar->getPill().name, "INIT");

    // A delete that fails changes nothing.
    processor->presets.setCurrentPreset("Ghost", processor->presets.isPresetFactory());
    bar->handleDeleteDialogResult(1, userFile("Ghost"));
    EXPECT_EQ(currentName(), "Ghost");
}

TEST_F(PresetBarTest, DeletingTheLastPresetOfAnEmptyListLoadsNothing)
{
    ASSERT_TRUE(processor->presets.saveUserPreset("Alone").existsAsFile());
    for (const auto& file : factoryFolder().findChildFiles(juce::File::findFiles, false, "*.xml"))
        file.deleteFile();

    // The list is empty after the delete, so nothing is loaded and the deleted name stays current.
    bar->handleDeleteDialogResult(1, userFile("Alone"));
    EXPECT_FALSE(userFile("Alone").existsAsFile());
    EXPECT_TRUE(bar->getList().files.isEmpty());
    EXPECT_EQ(currentName(), "Alone");
}

TEST_F(PresetBarTest, DeleteDialogAsksAboutTheCurrentUserPresetOnly)
{
    bar->showDeleteDialog();
    EXPECT_EQ(bar->getOpenDialog(), nullptr) << "no dialog for a factory preset";

    // Saving makes a user preset current, so a delete dialog is offered. The slash shows in the
    // question, but the file name is made legal for the file system.
    ASSERT_TRUE(processor->presets.saveUserPreset("Old/Stuff").existsAsFile());
    bar->handleMenuResult(PresetMenuIds::deletePreset);
    auto* dialog = bar->getOpenDialog();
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

TEST_F(PresetBarTest, PillShowsTheNameInCapitalsAndDimsWhenTheSettingsNoLongerMatch)
{
    auto& pill = bar->getPill();
    EXPECT_EQ(pill.name, "INIT");
    EXPECT_TRUE(pill.matchesPreset);

    // Two steps from Init land on entry 2, Fill Machine.
    bar->step(+2);
    EXPECT_EQ(pill.name, "FILL MACHINE");

    testing_support::setParameter(*processor, "jt_repeat", 0.1f);
    // The match state is cached by the bar and only recomputed on refreshDisplay().
    EXPECT_TRUE(pill.matchesPreset) << "only the next refresh notices";
    bar->refreshDisplay();
    EXPECT_FALSE(pill.matchesPreset);
    // 0.75 is the value Fill Machine stores for jt_repeat, so matching returns.
    testing_support::setParameter(*processor, "jt_repeat", 0.75f);
    bar->refreshDisplay();
    EXPECT_TRUE(pill.matchesPreset);

    // A preset loaded by the host shows on the next refresh.
    ASSERT_TRUE(processor->presets.loadPreset(factoryFile("Jet Wash"), true));
    bar->refreshDisplay();
    EXPECT_EQ(pill.name, "JET WASH");
}
} // namespace
