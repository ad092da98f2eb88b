// The help screen the main screen asks for, by what shows, and the help button.

#include "MainScreenFixture.h"

#include "Application/Sources/MainScreen/TWTooltips.h"
#include "Platform/Defaults/UserDefaults.h"

namespace {

using Id = std::optional<std::string>;

// A row's setter drives the screen into one state after it is shown, and helpScreenId() is then
// compared with the expected text. Where several things are on at once, the row pins down which
// one wins.
TEST(MainViewControllerHelp, TheScreenIdFollowsWhatShows)
{
    // The setter runs on a loaded, shown screen; an empty one checks the state right after the
    // start. An id of std::nullopt means there is no help screen to ask for.
    struct Case {
        const char* name;
        std::function<void(MainViewController&)> set;
        Id id;
    };
    const std::vector<Case> phone = {
        {"the amp page at start", [](MainViewController&) {}, "Amp"},
        {"tools", [](MainViewController& m) { m.mainSelector()->setSelected(0); }, "Tools"},
        {"a stomp", [](MainViewController& m) { m.mainSelector()->setSelected(2); }, "Stomp"},
        {"song", [](MainViewController& m) { m.mainSelector()->setSelected(6); }, "Song"},
        {"drums", [](MainViewController& m) { m.mainSelector()->setSelected(7); }, "Drums"},
        {"drums mix",
         [](MainViewController& m) {
             // The page is chosen first, then view() makes sure the drum panel is loaded before
             // its mix button is used.
             m.mainSelector()->setSelected(7);
             m.drumsController->view();
             m.drumsController->mixButton()->setValue(1);
         },
         "DrumsMix"},
        {"recorder", [](MainViewController& m) { m.mainSelector()->setSelected(8); }, "RecorderPanel"},
        {"recorder mixer",
         [](MainViewController& m) {
             m.mainSelector()->setSelected(8);
             m.recorder->view();
             // The switch is set and its handler then called by hand, the order a touch would
             // produce.
             m.recorder->mpMixerButton->setValue(1);
             m.recorder->hitMixer();
         },
         "RecorderMixer"},
        {"recorder master",
         [](MainViewController& m) {
             m.mainSelector()->setSelected(8);
             // The master panel is put into the main view directly, so the id has to come from its
             // being there and not from a page or a button.
             m.view()->addSubview(m.masterFx->view());
         },
         "RecorderMaster"},
        {"studio", [](MainViewController& m) { m.mainSelector()->setSelected(9); }, "Studio"},
        {"MIDI over a page", [](MainViewController& m) { m.mpMidiButton->setValue(1); }, "MIDIBrowser"},
        {"presets over MIDI",
         [](MainViewController& m) {
             m.mpMidiButton->setValue(1);
             // Both switches are now on, and the presets must win over MIDI.
             m.presetOpenButton()->setValue(1);
         },
         "Presets"},
        {"the menu covers all",
         [](MainViewController& m) {
             m.presetOpenButton()->setValue(1);
             // With presets still on underneath, the menu outranks them and leaves no help screen
             // at all.
             m.menuButton->setValue(1);
         },
         std::nullopt},
    };
    // The tablet rows work through the open buttons instead of the page strip, and their ids carry
    // their own "Pad" ending.
    const std::vector<Case> pad = {
        {"the rig", [](MainViewController&) {}, "MainPad"},
        {"presets", [](MainViewController& m) { m.presetOpenButton()->setValue(1); }, "PresetsPad"},
        {"recorder tracks", [](MainViewController& m) { m.showRecorderButton->setValue(1); }, "RecorderPad"},
        {"recorder sends",
         [](MainViewController& m) {
             m.showRecorderButton->setValue(1);
             m.recorder->view();
             // Page 1 of the recorder's tablet pages is the sends; page 2, in the next row, is the
             // master.
             m.recorder->selectPadPage(1);
         },
         "RecorderSendsPad"},
        {"recorder master",
         [](MainViewController& m) {
             m.showRecorderButton->setValue(1);
             m.recorder->view();
             m.recorder->selectPadPage(2);
         },
         "RecorderMasterPad"},
        {"studio", [](MainViewController& m) { m.showStudioButton->setValue(1); }, "StudioPad"},
        {"studio without its strip",
         [](MainViewController& m) {
             m.showStudioButton->setValue(1);
             m.timeLineController->view();
             // The studio has two ids: hiding the strip changes the answer although the studio's
             // switch stays on.
             m.timeLineController->moveFlap(TimeLineViewController::FlapPosition::Hidden);
         },
         "StudioNoStripPad"},
    };
    for (const auto& [model, cases] : {std::pair{"phone", &phone}, std::pair{"pad", &pad}})
        for (const Case& c : *cases) {
            SCOPED_TRACE(std::string(model) + ": " + c.name);
            // A fresh screen for each row, so switches set by one row cannot decide the id of the
            // next.
            MainScreenFixture screen(model);
            screen.show();
            c.set(*screen.main);
            EXPECT_EQ(screen.main->helpScreenId(), c.id);
        }
}

TEST(MainViewControllerHelp, TheHelpButtonLaysTheMainBalloonsOverTheTabletAndTakesThemAway)
{
    MainScreenFixture screen("pad");
    screen.show();
    screen.main->recorder->drumHost().onDrumEngineSoundsLoaded(nullptr); // the splash goes
    auto& tips = TWTooltips::shared();
    const auto& help = *screen.main->helpButton;
    // The tap is given in window coordinates (a null target view), so ordinary hit testing decides
    // who receives it.
    screen.host.tap(help.convertPointTo({help.bounds().midX(), help.bounds().midY()}, nullptr));
    EXPECT_TRUE(screen.main->helpButton->isSelected());
    // Stops the test here if no panel is up, since the next lines read the first element.
    ASSERT_EQ(tips.visiblePanels().size(), 1u);
    EXPECT_EQ(tips.visiblePanels()[0].panelId, "MainPad");
    EXPECT_EQ(tips.visiblePanels()[0].panelTooltips.size(), 10u) << "one balloon per marker of the shipped panel";
    EXPECT_TRUE(screen.engine.userDefaults().BoolForKey(MainViewController::kInitialHelpViewedKey));
    screen.host.advance(0.5); // the balloons have popped in
    screen.host.render("main-pad-help");

    // The balloons' anchors do not take the touch: the button under them does.
    screen.host.tap(help.convertPointTo({help.bounds().midX(), help.bounds().midY()}, nullptr));
    EXPECT_FALSE(screen.main->helpButton->isSelected());
    EXPECT_TRUE(tips.visiblePanels().empty());
    // The blocker has to leave the view tree, not just turn invisible, or it would still belong to
    // the screen after help has closed.
    EXPECT_EQ(tips.blockerView()->superview(), nullptr);
}

} // namespace
