// The presets panel and its lists on a headless tablet: the master list, packs, the first
// opening of the user's library, name entry, factory content refusing changes, the save
// menu, the new-category road to the first preset, and recall.

#include "PresetsPanelFixture.h"

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/Engine/ProductCodes.h"
#include "MTK/Nxux/CXXmlChunk.h"
#include "MTK/Nxux/NXFileManager.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace {

using PresetsPanelTest::libraryText;
using PresetsPanelTest::Panel;

// Walks the road a first-time player takes: the master list, the user library, the name entry it
// starts by itself, then back out and in again. The bench's clock moves only through host.advance,
// so each step states how far a slide has got before it checks the result.
TEST(PresetsPanel, TheMasterListOpensPacksAndTheUserLibraryStartsANewCategoryOnlyOnce)
{
    Panel bench;
    auto& master = *bench.panel->masterPackList();
    EXPECT_EQ(bench.rowTitle(master, 0), "Preset Packs");
    EXPECT_EQ(bench.rowTitle(master, 1), "User Presets");
    EXPECT_EQ(bench.panel->popoverContentSize(), (Platform::UI::Size{320, 416}));

    bench.tapRow(master, 1);
    ASSERT_EQ(bench.panel->viewStack().size(), 1u);
    EXPECT_EQ(bench.panel->viewStack().back(), bench.panel->categoriesList());
    // The tap has already put the list on the stack, but the slide is still running. The entry
    // must wait for its end, which the 0.26 seconds on the next line carry it past.
    EXPECT_FALSE(EditField::current()) << "not before the slide has ended";
    bench.host.advance(0.26);
    auto entry = EditField::current();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->titleField->text(), "Please edit the category name");
    EXPECT_EQ(entry->editText->placeholder(), "Type the category name here");
    entry->cancelEdit();
    // The test's own pointer to the entry is dropped as well, so nothing here still holds it when
    // current() is asked again a second later.
    entry.reset();
    bench.host.advance(1.0);
    EXPECT_FALSE(EditField::current());
    // Cancelling the entry must leave the categories list at rest at the panel's left edge, not
    // part way through a slide.
    EXPECT_EQ(bench.panel->categoriesList()->view()->frame().origin.x, 0.0f);

    bench.panel->popViewController();
    bench.host.advance(0.3);
    EXPECT_TRUE(bench.panel->viewStack().empty());
    // The first visit left row 1 selected. The selection is taken off so that the same row can be
    // tapped again as a new choice.
    master.setSelected(-1);
    bench.tapRow(master, 1);
    bench.host.advance(0.5);
    EXPECT_FALSE(EditField::current()) << "the second opening starts no entry";
    // The first opening has turned the flag off in the settings. The other tests set it to false
    // up front for the same effect, so that no name entry comes up among their own steps.
    EXPECT_FALSE(bench.defaults->BoolForKey(PresetsViewController::kFreshInstallKey));

    // Pushing the list already on top does nothing.
    bench.panel->pushViewController(bench.panel->categoriesList());
    // The stack would hold 2 lists if a second push of the top one were accepted, and one press of
    // back would then seem to do nothing.
    EXPECT_EQ(bench.panel->viewStack().size(), 1u);
}

// A factory pack is guarded twice: its lists hide the controls that change it, and the methods
// behind those controls refuse when called directly. The test calls six of them and counts six
// refusals.
TEST(PresetsPanel, FactoryPacksHideTheirEditControlsAndRefuseEveryChange)
{
    Panel bench;
    bench.defaults->SetBool(PresetsViewController::kFreshInstallKey, false);
    bench.tapRow(*bench.panel->masterPackList(), 0);
    bench.host.advance(0.3);
    auto& packs = *bench.panel->packList();
    const std::vector<std::string> expected = {"Tonewell Full",    "Tonewell Dravel",        "Cantrel",
                                               "Tonewell Corvane", "Tonewell Veshu Vaskeld", "Tonewell Brekka"};
    ASSERT_EQ(packs.presetPacks().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(bench.rowTitle(*packs.listHelper(), static_cast<int>(i)), expected[i]);
    EXPECT_EQ(packs.indexForPackNamed("Cantrel"), 2);
    // An unknown name falls back to the first pack instead of a negative index, so a caller can't
    // tell "not found" from a match on pack 0.
    EXPECT_EQ(packs.indexForPackNamed("None"), 0);
    // The gear packs' files are not in this home: empty, locked packs.
    EXPECT_TRUE(packs.presetPacks()[1]->data()->categories().empty());
    EXPECT_TRUE(packs.presetPacks()[1]->data()->isLocked());

    bench.tapRow(*packs.listHelper(), 0);
    bench.host.advance(0.3);
    auto& categories = *bench.panel->categoriesList();
    EXPECT_EQ(bench.rowTitle(*categories.listHelper(), 1), "Lead");
    EXPECT_TRUE(categories.editSwitch()->isHidden());
    EXPECT_TRUE(categories.addButton()->isHidden());
    // The add button is hidden, so the method is called directly. This is the first of the six
    // refusals counted below, and it must open no name entry.
    categories.addCategory();
    bench.tapRow(*categories.listHelper(), 0);
    bench.host.advance(0.3);
    auto& presets = *bench.panel->presetsList();
    EXPECT_EQ(bench.panel->viewStack().back(), bench.panel->presetsList());
    EXPECT_EQ(presets.menuTitleText(), "Clean");
    EXPECT_TRUE(presets.saveButton()->isHidden());
    EXPECT_TRUE(presets.addButton()->isHidden());
    EXPECT_TRUE(presets.editSwitch()->isHidden());
    presets.saveCurrentPreset();
    presets.addPreset();
    // A row is selected first so that the refusal comes from the pack being locked. With no row
    // selected in a user library, overwriting answers "Nothing to save" instead.
    presets.listHelper()->setSelectedNoAction(0);
    EXPECT_FALSE(presets.overwritePreset());
    categories.editCategoryDelete(0);
    presets.editPresetDelete(0);
    EXPECT_FALSE(EditField::current());
    // One message for each of addCategory, saveCurrentPreset, addPreset, overwritePreset,
    // editCategoryDelete and editPresetDelete. The whole list is compared, so a save menu or a
    // delete question shown on the way would fail it too.
    EXPECT_EQ(bench.messages(), std::vector<std::string>(6, "Unable to modify factory presets."));
    EXPECT_EQ(bench.panel->packList()->presetPacks()[0]->data()->categories()[0]->presets().size(), 2u);
    // A refused change must not write the user's library file either.
    EXPECT_FALSE(std::filesystem::exists(bench.folders.Documents() / "Tonewell presets.xml"));
}

// Every name goes through the same entry, for new presets and for renaming a category. The test
// follows one library through accepted and refused names and then reads the file back to see that
// only the accepted ones were kept.
TEST(PresetsPanel, NamesAreTrimmedBlankOnesNumberedAndDuplicatesKeepTheEntryOpen)
{
    Panel bench(libraryText({{"Blues", {"Preset 1", "Preset 2"}}}));
    bench.defaults->SetBool(PresetsViewController::kFreshInstallKey, false);
    // The rig a new preset stores is whatever the engine holds at that moment, so the fake engine
    // is given a value that can be recognised in the stored data.
    bench.engine.currentPreset = PresetTexts::rig("0.7777");
    bench.panel->setupListsForPack(bench.panel->userPresets());
    auto& categories = *bench.panel->categoriesList();
    auto& presets = *bench.panel->presetsList();
    categories.listHelper()->setSelected(0);
    bench.host.advance(0.3);

    presets.addPreset();
    bench.type("   ");
    bench.host.advance(1.0);
    // This refers to the category's own list, so the later checks of stored.back() see each preset
    // as it is added, without fetching the list again.
    const auto& stored = presets.presetsCategoryData()->presets();
    ASSERT_EQ(stored.size(), 3u);
    // The number follows the size of the list: two presets are there already, so a blank name
    // becomes "Preset 3".
    EXPECT_EQ(stored[2]->name(), "Preset 3");
    EXPECT_EQ(stored[2]->data(), PresetTexts::rig("0.7777"));
    // A newly added preset has no modification time yet. Overwriting one sets it, as the save
    // menu's test shows.
    EXPECT_EQ(stored[2]->lastModified(), 0.0);
    EXPECT_EQ(presets.listHelper()->selected(), 2);
    EXPECT_EQ(bench.main->loadedPresets.back().text, PresetTexts::rig("0.7777")) << "the new row is recalled";

    presets.addPreset();
    // Spaces at both ends and the line break are trimmed before the name is stored, and the
    // trimmed name is the one compared with the others.
    bench.type("  Lead \n");
    bench.host.advance(1.0);
    EXPECT_EQ(stored.back()->name(), "Lead");

    presets.addPreset();
    bench.type("Lead");
    EXPECT_EQ(bench.messages().back(), "Preset name already exists");
    ASSERT_TRUE(EditField::current()) << "the entry stays open for another name";
    bench.type(" Lead 2");
    bench.host.advance(1.0);
    EXPECT_FALSE(EditField::current());
    EXPECT_EQ(stored.back()->name(), "Lead 2");

    // Renaming a category to its own name is a duplicate as well.
    bench.panel->popViewController();
    bench.host.advance(0.3);
    categories.editModeSwitch();
    // In edit mode, selecting a row opens the name entry on that category instead of sliding in
    // its presets. The field starts with the present name.
    categories.listHelper()->setSelected(0);
    auto entry = EditField::current();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->editText->text(), "Blues");
    // Return is pressed with the text untouched, so "Blues" is handed in again and meets the
    // category that already bears it.
    bench.host.window().pressReturn();
    EXPECT_EQ(bench.messages().back(), "Category name already exists");
    EXPECT_TRUE(EditField::current());
    bench.type("Blues & Soul");
    bench.host.advance(1.0);

    // Every accepted change is on disk.
    std::ifstream in(bench.folders.Documents() / "Tonewell presets.xml", std::ios::binary);
    // A separate PresetsData parses the file, so these checks can't be met by what the panel holds
    // in memory.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    PresetsData disk;
    ASSERT_TRUE(disk.loadXml(text));
    EXPECT_EQ(disk.categories()[0]->name(), "Blues & Soul");
    // The two from the start plus "Preset 3", "Lead" and "Lead 2" make 5. The refused second
    // "Lead" has left nothing behind.
    EXPECT_EQ(disk.categories()[0]->presets().size(), 5u);
}

// Each alert is answered by the index of its button, set through bench.answer before the call that
// shows it. The test goes through the save menu, then empties the category, then empties the
// library.
TEST(PresetsPanel, TheSaveMenuOverwriteAndDeletesAskFirst)
{
    Panel bench(libraryText({{"Blues", {"Clean", "Edge"}}, {"Spare", {}}}));
    bench.defaults->SetBool(PresetsViewController::kFreshInstallKey, false);
    bench.panel->setupListsForPack(bench.panel->userPresets());
    auto& categories = *bench.panel->categoriesList();
    auto& presets = *bench.panel->presetsList();
    categories.listHelper()->setSelected(0);
    bench.host.advance(0.3);

    // Button 0 is Cancel, so the menu is shown and nothing follows from it.
    bench.answer(0);
    presets.saveCurrentPreset();
    const auto save = bench.alerts.Shown().back();
    EXPECT_EQ(save.title, "Save Preset");
    EXPECT_EQ(save.message, "");
    EXPECT_EQ(save.buttons, (std::vector<std::string>{"Cancel", "Save As", "Overwrite"}));

    // The category has only just been opened and none of its rows is selected, so there is no
    // preset to write over. The call explains that and reports false.
    EXPECT_FALSE(presets.overwritePreset());
    EXPECT_EQ(bench.alerts.Shown().back(),
              (Platform::Alert{"", "Nothing to save. Please select or create a preset before saving.", {"Ok"}}));

    bench.engine.currentPreset = PresetTexts::rig("0.9999");
    presets.listHelper()->setSelected(1);
    EXPECT_TRUE(presets.overwritePreset());
    EXPECT_EQ(presets.presetsCategoryData()->presets()[1]->data(), PresetTexts::rig("0.9999"));
    // Overwriting stamps the time, where a preset that was only added keeps 0.
    EXPECT_GT(presets.presetsCategoryData()->presets()[1]->lastModified(), 0.0);

    // Overwrite from the menu: the third button.
    bench.engine.currentPreset = PresetTexts::rig("0.1234");
    bench.answer(2);
    presets.saveCurrentPreset();
    // The button's work is looked for 0.11 seconds after the menu, the same wait that follows each
    // delete below. A check straight after the call could come too early.
    bench.host.advance(0.11);
    EXPECT_EQ(presets.presetsCategoryData()->presets()[1]->data(), PresetTexts::rig("0.1234"));

    presets.editModeSwitch();
    bench.answer(0);
    presets.editPresetDelete(0);
    EXPECT_EQ(bench.alerts.Shown().back(), (Platform::Alert{"", "Delete preset ?", {"Cancel", "Delete"}}));
    bench.host.advance(0.11);
    // The delete was answered with Cancel, so both presets must still be there.
    EXPECT_EQ(presets.presetsCategoryData()->presets().size(), 2u);
    // One answer serves both deletes that follow. Index 0 is right each time, since the second
    // preset moves up once the first has gone.
    bench.answer(1);
    presets.editPresetDelete(0);
    bench.host.advance(0.11);
    presets.editPresetDelete(0);
    bench.host.advance(0.11);
    EXPECT_TRUE(presets.presetsCategoryData()->presets().empty());
    EXPECT_FALSE(presets.isEditing()) << "an emptied list leaves edit mode";

    bench.panel->popViewController();
    bench.host.advance(0.3);
    categories.editModeSwitch();
    bench.answer(1);
    // Two rounds for the two categories, "Blues", by now without presets, and "Spare". Both are
    // asked about, so an empty category is not deleted silently.
    for (int i = 0; i < 2; ++i) {
        categories.editCategoryDelete(0);
        EXPECT_EQ(bench.alerts.Shown().back(), (Platform::Alert{"", "Delete category ?", {"Cancel", "Delete"}}));
        bench.host.advance(0.11);
    }
    EXPECT_TRUE(bench.panel->userPresets()->categories().empty());
    EXPECT_FALSE(categories.isEditing());
    // The presets list was still showing "Blues" when that was deleted. It must let go of it, or
    // it would go on pointing at a category that is no longer in the library.
    EXPECT_EQ(presets.presetsCategoryData(), nullptr);
}

// Naming a category sets off a chain: the keyboard goes, the presets list slides in, and the entry
// for the first preset opens. The test stops the clock between these links, and first checks that
// a cancelled name starts none of them.
TEST(PresetsPanel, ANewCategoryLeadsToNamingItsFirstPresetOnceTheKeyboardHasGone)
{
    Panel bench;
    bench.defaults->SetBool(PresetsViewController::kFreshInstallKey, false);
    bench.panel->setupListsForPack(bench.panel->userPresets());
    bench.host.advance(0.3);
    auto& categories = *bench.panel->categoriesList();

    categories.addCategory();
    ASSERT_TRUE(bench.host.window().isKeyboardShown());
    EditField::current()->cancelEdit();
    bench.host.advance(1.0);
    EXPECT_FALSE(EditField::current());
    // The one list on the stack is the categories list. A second would mean that the cancelled
    // name had led on to the presets.
    EXPECT_EQ(bench.panel->viewStack().size(), 1u) << "cancelling slides nothing in";

    categories.addCategory();
    bench.type("Stage");
    EXPECT_EQ(bench.panel->viewStack().size(), 1u) << "not while the keyboard goes";
    bench.host.advance(0.26); // the keyboard has gone: the presets list slides in
    EXPECT_EQ(bench.panel->viewStack().back(), bench.panel->presetsList());
    EXPECT_EQ(bench.panel->presetsList()->menuTitleText(), "Stage");
    // A second wait of the same length takes the slide to its end. The preset's name entry opens
    // only then, as it does for the first category in a new library.
    bench.host.advance(0.26);
    auto entry = EditField::current();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->titleField->text(), "Please edit the preset name");
    bench.type("");
    bench.host.advance(1.0);
    // Exactly one category: "Stage" is stored, and the entry cancelled before it has added none.
    ASSERT_EQ(bench.panel->userPresets()->categories().size(), 1u);
    EXPECT_EQ(bench.panel->userPresets()->categories()[0]->presets().at(0)->name(), "Preset 1");
}

// A library preset and a favourite are two ways to recall a rig, and only the latest may look
// chosen. The second half covers the name offered for a favourite stored while nothing is
// selected.
TEST(PresetsPanel, ATapRecallsAPresetAndDarkensTheLitFavourite)
{
    Panel bench(libraryText({{"Blues", {"One", "Two", "Three", ""}}}));
    bench.defaults->SetBool(PresetsViewController::kFreshInstallKey, false);
    bench.panel->setupListsForPack(bench.panel->userPresets());
    bench.panel->categoriesList()->listHelper()->setSelected(0);
    bench.host.advance(0.3);
    auto& presets = *bench.panel->presetsList();
    EXPECT_EQ(bench.rowTitle(*presets.listHelper(), 3), "Preset 4");

    // A favourite is lit; the library preset's recall darkens it.
    auto& favorites = *bench.panel->favorites();
    favorites.favouriteSelect(0);
    // The favourites' buttons count from 0 while lastSelected() counts slots from 1, so button 0
    // is slot 1.
    ASSERT_EQ(favorites.favButtons()[0]->value(), 1.0f);
    bench.tapRow(*presets.listHelper(), 3);
    EXPECT_EQ(bench.main->loadedPresets.back().text, PresetTexts::rig("0.4"));
    EXPECT_FALSE(bench.main->loadedPresets.back().showAmp);
    EXPECT_EQ(favorites.favButtons()[0]->value(), 0.0f);
    // Only the light goes out. The last slot is still remembered, which gives next and previous a
    // place to step from.
    EXPECT_EQ(favorites.lastSelected(), 1);
    // A favourite stored now takes the selected preset's name, else the next "User %d".
    EXPECT_EQ(bench.panel->currentPresetName(), "");
    presets.clearSelection();
    // Asking for the name uses it up: with no selection, each call raises a counter kept in the
    // settings. Two calls give "User 1" and "User 2" and leave the counter at 2, so the method
    // must not be called merely to look.
    EXPECT_EQ(bench.panel->currentPresetName(), "User 1");
    EXPECT_EQ(bench.panel->currentPresetName(), "User 2");
    EXPECT_EQ(bench.defaults->IntegerForKey(PresetsViewController::kUserFavoriteCountKey), 2);
}

} // namespace

namespace {

// Program numbers count from 0 and slots from 1, so program 0 recalls slot 1. The steps then run
// 1, 2, 1 and round to 3.
TEST(PresetsPanel, ProgramChangesAndNextOrPreviousReachTheFavourites)
{
    Panel bench; // the factory's three presets fill slots 1 to 3
    auto& favorites = *bench.panel->favorites();
    bench.panel->onMidiProgramChange(0);
    EXPECT_EQ(favorites.lastSelected(), 1);
    bench.panel->onMidiNextPreset();
    EXPECT_EQ(favorites.lastSelected(), 2);
    bench.panel->onMidiPreviousPreset();
    bench.panel->onMidiPreviousPreset();
    EXPECT_EQ(favorites.lastSelected(), 3) << "from slot 1 back round to the last filled one";
    bench.panel->onMidiProgramChange(127);
    EXPECT_EQ(favorites.lastSelected(), 3) << "an empty slot is no recall";
    // The first program change, one next and two previous make 4 recalls. Program 127 points at an
    // empty slot, so it adds none and leaves the last slot as it was.
    EXPECT_EQ(bench.main->loadedPresets.size(), 4u);
}

// The popover hides while a name is typed and returns by itself afterwards. The test holds it to
// both sides of the moment at which it may come back.
TEST(PresetsPanel, OnATabletThePopoverStepsOutOfTheKeyboardsWay)
{
    Panel bench;
    bench.defaults->SetBool(PresetsViewController::kFreshInstallKey, false);
    bench.main->presetButton = std::make_shared<UXButton>();
    bench.main->presetButton->setFrame({900, 700, 60, 40});
    bench.main->view()->addSubview(bench.main->presetButton);
    // The bench has the panel's view in place already. It is taken out first so that the popover
    // can show it instead.
    bench.panel->view()->removeFromSuperview();
    bench.panel->showViewAsPopover(bench.main->presetButton);
    bench.host.advance(0.2);
    const auto popover = bench.panel->popover();
    ASSERT_TRUE(popover && popover->isPopoverVisible());
    EXPECT_EQ(popover->popoverContentSize(), (Platform::UI::Size{320, 416}));

    bench.panel->setupListsForPack(bench.panel->userPresets());
    bench.host.advance(0.3);
    bench.panel->categoriesList()->addCategory();
    EXPECT_FALSE(popover->isPopoverVisible()) << "gone as the keyboard comes";
    EditField::current()->cancelEdit();
    // The popover is due at 0.25 + 0.1 = 0.35 seconds. At 0.34 it must still be hidden, and 0.02
    // later, at 0.36, it must be back.
    bench.host.advance(0.25 + 0.09);
    EXPECT_FALSE(popover->isPopoverVisible());
    bench.host.advance(0.02);
    EXPECT_TRUE(popover->isPopoverVisible()) << "back a tenth of a second after the keyboard went";

    bench.panel->hideViewAsPopover();
    // Hiding the popover puts the presets button out and asks the main screen for its help tips
    // once. The short disappearance for the keyboard must not have asked for them too.
    EXPECT_EQ(bench.main->presetButton->value(), 0.0f);
    EXPECT_EQ(bench.main->helpTipsAsked, 1);
}

} // namespace

namespace {

// The program's own engine on the null device, with in-memory settings.
struct RealEngine {
    // The files object is built on the folders member, not on the argument, so it depends on
    // folders being declared before it.
    explicit RealEngine(const Platform::Folders& home) : folders(home), files(folders), alerts(sink)
    {
        // The services carry plain pointers to this struct's members. The members therefore have
        // to outlive the engine, which the order of their declarations sees to.
        KelvoAppServices services;
        services.defaults = defaults.get();
        services.files = &files;
        services.alerts = &alerts;
        services.notifications = &notifications;
        // The null device lets the whole engine run on a machine without audio hardware.
        services.audioConfig.kind = AudioIOConfig::Kind::Null;
        app = std::make_unique<KelvoAppEngine>(services);
        app->initEngine();
    }
    // Declared first so that JUCE is set up before any other member is built and shut down after
    // the last of them has gone.
    juce::ScopedJuceInitialiser_GUI juce;
    Platform::Folders folders;
    NXFileManager files;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts;
    Platform::NotificationCenter notifications;
    // Declared last, so it is destroyed first, while the settings, files, alerts and notifications
    // it was given still exist.
    std::unique_ptr<KelvoAppEngine> app;
};

// Joins the panel to the real engine: a rig is built, saved through the name entry, replaced by
// another, then brought back once from the panel's recall and once from the file.
TEST(PresetsPanel, SaveAsStoresTheEnginesRigAndItsRecallBringsThatRigBack)
{
    Panel bench(libraryText({{"Live", {}}}));
    bench.defaults->SetBool(PresetsViewController::kFreshInstallKey, false);
    RealEngine real(bench.folders);
    KelvoAppEngine& engine = *real.app;
    // The panel takes the current rig from the shared engine, so the real one has to stand there
    // before addPreset is called.
    IKelvoAppEngine::setShared(&engine);
    engine.selectInSection(5, KelvoAppEngine::indexForAmpProductCode("lead"));
    engine.selectInSection(1, KelvoAppEngine::indexForStompProductCode("chorus"));
    // 0.8125 is 13/16, which a float holds exactly, so the value itself brings in no rounding.
    engine.setParameter(0, 0.8125f, 5);
    const std::string rig = engine.getCurrentPresetAsXML();

    bench.panel->setupListsForPack(bench.panel->userPresets());
    bench.panel->categoriesList()->listHelper()->setSelected(0);
    bench.host.advance(0.3);
    auto& presets = *bench.panel->presetsList();
    presets.addPreset();
    bench.type("Live Lead");
    bench.host.advance(1.0);
    ASSERT_EQ(presets.presetsCategoryData()->presets().size(), 1u);
    EXPECT_EQ(presets.presetsCategoryData()->presets()[0]->data(), rig);

    // Another rig, then the stored preset from the file on disk, recalled as the main
    // screen would: the engine plays the stored rig again.
    engine.selectInSection(5, KelvoAppEngine::indexForAmpProductCode("clean"));
    // Both sections are changed, so the later checks can pass only if loading the preset really
    // sets them again.
    engine.selectInSection(1, ProductCodes::kEmptyStompIndex);
    PresetsData disk;
    disk.setSavePath(bench.folders.Documents() / "Tonewell presets.xml");
    ASSERT_TRUE(disk.loadFile());
    const std::string stored = disk.getDataForPresetNamed("Live Lead");
    ASSERT_FALSE(stored.empty());
    // Adding the preset left its row selected. The selection is cleared so that the tap counts as
    // a new choice and recalls it.
    presets.clearSelection();
    bench.tapRow(*presets.listHelper(), 0);
    ASSERT_FALSE(bench.main->loadedPresets.empty());
    // The fake main screen only keeps the text it is given, so the test hands that text to the
    // engine itself.
    EXPECT_TRUE(engine.loadPresetFromXML(bench.main->loadedPresets.back().text, false));
    EXPECT_EQ(engine.getEffectSelectedInSection(5), KelvoAppEngine::indexForAmpProductCode("lead"));
    EXPECT_TRUE(engine.loadPresetFromXML(stored, false));
    EXPECT_EQ(engine.getEffectSelectedInSection(1), KelvoAppEngine::indexForStompProductCode("chorus"));
    EXPECT_EQ(CXText::PureText(engine.getCurrentPresetAsXML()), CXText::PureText(rig));
    // The real engine is declared after the bench and is destroyed before it, so the shared
    // pointer is turned back to the bench's engine first.
    IKelvoAppEngine::setShared(&bench.engine);
}

} // namespace

namespace {

// Built by hand instead of with the bench, because the host, the main screen's size and the
// panel's context all differ on a phone.
TEST(PresetsPanel, OnAFourInchPhoneThePageGrowsAndThePresetsButtonFollowsIt)
{
    TestSupport::TempFolder home;
    Platform::NotificationCenter notices;
    TestSupport::UI::Host host{"phone", &notices};
    TestSupport::UI::FakeAppEngine engine;
    auto main = std::make_shared<TestSupport::UI::FakeMainViewController>(Platform::UI::Rect{0, 0, 320, 568});
    main->presetButton = std::make_shared<UXButton>();
    host.window().addSubview(main->view());
    auto defaults = Platform::UserDefaults::InMemory();
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    PresetsPanelTest::StrictLayouts layouts;
    // The panel is given plain pointers to the settings, notices and alerts, so it is declared
    // after them and goes before them.
    auto panel = std::make_shared<PresetsViewController>(PresetsViewController::Setup{
        "tonewellfull", "0.1", Platform::Folders::UnderRoot(home.Path(), home.Path() / "resources"), defaults.get(),
        PresetsContext{main, &notices, &alerts, false, true}});
    panel->setMainViewController(main);
    const auto view = panel->view();
    // The page, its lists and the favourites below all take the same 88 extra points: the page
    // goes from 395 to 483 and the lists from 313 to 401. The favourites' scroller moves to 405,
    // keeping its 4 points below the top of their background.
    EXPECT_EQ(view->frame().size.height, 395.0f + 88.0f);
    EXPECT_EQ(panel->presetView->frame().size.height, 313.0f + 88.0f);
    EXPECT_EQ(panel->masterTable->frame().size.height, 313.0f + 88.0f);
    EXPECT_EQ(panel->favoritesScroller->frame().origin.y, 317.0f + 88.0f);
    EXPECT_EQ(panel->favoritesBackground->frame().origin.y, 313.0f + 88.0f);
    // The size reported for a popover stays at 395 although the page itself has grown.
    EXPECT_EQ(panel->popoverContentSize(), (Platform::UI::Size{320, 395}));

    main->view()->addSubview(view);
    // On the phone the page is shown in place, inside the main view. Hiding it first makes the
    // next call's effect visible.
    view->setHidden(true);
    panel->showViewAsPopover(main->presetButton);
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(main->presetButton->value(), 1.0f);
    EXPECT_TRUE(main->playerFooterHidden) << "the song player's footer gives way";
    panel->onPresetsClose();
    EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(main->presetButton->value(), 0.0f);
    EXPECT_FALSE(main->playerFooterHidden);
    EXPECT_EQ(main->helpTipsAsked, 1);
}

} // namespace
