// Opening, closing and switching the main screen's panels on both idioms, the sections
// refused during inter-app audio, and the menu's hooks.

#include "MainScreenFixture.h"

#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/MasterFx/PadMasterSlidingViewController.h"

#include "Platform/Defaults/UserDefaults.h"

namespace {

using Platform::Alert;
using Platform::UI::Point;
using Platform::UI::Rect;

// The whole alert is compared: empty title, refusal text and a single button. Since the tests
// expect a list holding just this one, a second alert would fail them too.
const Alert kRefusal{"", MainViewController::kInterAppRefusal, {"Done"}};

TEST(MainViewControllerNavigation, SectionsThatCannotRunDuringInterAppAudioAreRefused)
{
    // Member pointers let one body run the four sections: the open method to call and the switch
    // that must fall back to off.
    struct Case {
        const char* name;
        void (MainViewController::*open)();
        std::shared_ptr<UXSwitch> MainViewController::*button;
    };
    for (const Case& c :
         {Case{"drums", &MainViewController::onDrumsOpen, &MainViewController::drumsOpenButton},
          Case{"song", &MainViewController::onSongOpen, &MainViewController::playerOpenButton},
          Case{"recorder", &MainViewController::onShowRecorder, &MainViewController::showRecorderButton},
          Case{"studio", &MainViewController::onShowStudio, &MainViewController::showStudioButton}}) {
        SCOPED_TRACE(c.name);
        MainScreenFixture screen("pad");
        screen.show();
        auto& m = *screen.main;
        // Connected after the screen is shown, so the refusal has to come from the state at the
        // moment of opening, not from how the screen was built.
        screen.engine.interAppConnected = true;
        (m.*c.button)->setValue(1); // as the touch left it
        // What opening a section would change: the drum popover and view, the song folder check
        // and the recorder's visibility. Comparing before with after avoids assuming what is
        // already loaded at the start.
        const auto state = [&m] {
            return std::make_tuple(m.drumsController->popover() != nullptr, m.drumsController->isViewLoaded(),
                                   m.player->isFolderCheckRunning(), m.recorder->isRecorderVisible());
        };
        const auto before = state();
        (m.*c.open)();
        // Twice the popover's delay, so a popover scheduled in spite of the refusal would be up by
        // the time the state is compared.
        screen.host.advance(PopoverInMainView::kShowDelaySeconds * 2);
        EXPECT_EQ(screen.sink.Shown(), std::vector<Alert>{kRefusal});
        EXPECT_EQ((m.*c.button)->value(), 0.0f);
        EXPECT_EQ(state(), before);
        EXPECT_EQ(m.rigOpenButton->value(), 1.0f) << "the rig stays";
    }

    // A phone's strip snaps back to the page it was on, without its action.
    MainScreenFixture phone("phone");
    phone.show();
    phone.host.advance(0.2);
    auto& selector = *phone.main->mainSelector();
    phone.engine.interAppConnected = true;
    // Song, drums, recorder and studio, by section number. These numbers are not strip positions,
    // hence the unmapIndex() below.
    for (int section : {6, 7, 8, 9}) {
        SCOPED_TRACE(section);
        // Clears the alert of the previous section, so the single expected refusal belongs to this
        // one.
        phone.sink.Clear();
        selector.setSelectedWithAction(selector.unmapIndex(section));
        phone.host.advance(0.5);
        EXPECT_EQ(selector.mapIndex(selector.selected()), 5);
        // The amp's section 5 stands at strip position 4 on this phone: 4 * 320 = 1280.
        EXPECT_EQ(phone.main->scroller->contentOffset(), (Point{1280, 0}));
        EXPECT_EQ(phone.sink.Shown(), std::vector<Alert>{kRefusal});
    }
}

TEST(MainViewControllerNavigation, PhonePagesScrollAndPlaceTheirPanelsOnFirstUse)
{
    // The two phones differ in height, 568 against 480 points, and so in where the bottom bars go
    // and how tall the drum base becomes.
    for (const auto& [model, fourInch] : {std::pair{"phone", true}, std::pair{"phone35", false}}) {
        SCOPED_TRACE(model);
        MainScreenFixture screen(model);
        screen.show();
        screen.host.advance(0.2);
        auto& m = *screen.main;
        auto& selector = *m.mainSelector();
        // Selects by section number with the page's action, then waits long enough for the
        // animated scroll to end, because panels are checked at their resting place.
        const auto go = [&](int section) {
            selector.setSelectedWithAction(selector.unmapIndex(section));
            screen.host.advance(1);
        };

        auto& drums = *m.drumsController;
        // The comma operator loads the view first and then reads the base's height, before the
        // page places the panel. Later heights are measured against this one.
        const float baseHeight = (drums.view(), drums.base()->frame().height());
        go(7);
        // Section 7 stands at strip position 5, so its page starts at 5 * 320 = 1600. The recorder
        // follows at position 6, the studio at 7 and the song page at 8.
        EXPECT_EQ(m.scroller->contentOffset(), (Point{5 * 320, 0}));
        // The bar's top is the screen height less 32: 568 - 32 = 536 on the taller phone, 480 - 32
        // = 448 on the shorter.
        const float barY = fourInch ? 536 : 448;
        EXPECT_EQ(drums.bottomBarOffset(), barY);
        EXPECT_EQ(drums.view()->frame(), m.product().CGRectUnitArea(5));
        EXPECT_EQ(drums.view()->superview(), m.scroller);
        // Placing the panel resizes its base by a fixed amount for the model: 84 points taller on
        // the tall phone, 2 points shorter on the other.
        EXPECT_EQ(drums.base()->frame().height(), baseHeight + (fourInch ? 84.0f : -2.0f));
        EXPECT_TRUE(drums.isVisibleOnSubscroll());
        EXPECT_EQ(drums.bottomBar()->superview(), m.view()) << "the drum bar sits in the main view";
        EXPECT_EQ(drums.bottomBar()->frame().origin, (Point{0, barY}));
        EXPECT_FALSE(m.recorder->isRecorderVisible()) << "only the shown page's panel is told it is visible";
        EXPECT_FALSE(m.player->isFolderCheckRunning());

        go(8);
        EXPECT_EQ(m.recorder->view()->frame(), m.product().CGRectUnitArea(6));
        EXPECT_TRUE(m.recorder->isRecorderVisible());
        EXPECT_FALSE(drums.isVisibleOnSubscroll());
        EXPECT_EQ(drums.bottomBar()->superview(), nullptr) << "the drum bar goes with its page";

        // Off its page, a memory warning lets the drum screen's view go; its page places a new one.
        m.didReceiveMemoryWarning();
        EXPECT_FALSE(drums.isViewLoaded());
        go(7);
        EXPECT_EQ(drums.view()->superview(), m.scroller);
        EXPECT_EQ(drums.view()->frame(), m.product().CGRectUnitArea(5));
        // The new view gets the same height as the first. The adjustment is made once to a fresh
        // base and does not add up over reloads.
        EXPECT_EQ(drums.base()->frame().height(), baseHeight + (fourInch ? 84.0f : -2.0f));
        EXPECT_EQ(drums.bottomBar()->frame().origin, (Point{0, barY}));
        go(8);

        go(9);
        // The time line takes its page's area less 48 points at the foot, while its bottom bar
        // lives outside the scroller, in the main view's coordinates.
        Rect timeline = m.product().CGRectUnitArea(7);
        timeline.size.height -= 48;
        EXPECT_EQ(m.timeLineController->view()->frame(), timeline);
        const float height = m.view()->bounds().height();
        EXPECT_EQ(m.timeLineBottomBar->view()->frame(), (Rect{0, height - 80, 320, 80}));
        EXPECT_FALSE(m.timeLineBottomBar->view()->isHidden());
        ASSERT_NE(m.timeLineController->tracksContainer(), nullptr) << "the project shows in the studio";
        EXPECT_TRUE(m.timeLineController->isTimerRunning()) << "the studio shows";

        go(6);
        EXPECT_TRUE(m.timeLineBottomBar->view()->isHidden()) << "the bar shows on the studio page only";
        EXPECT_EQ(m.player->view()->frame(), m.product().CGRectUnitArea(8));
        EXPECT_TRUE(m.player->isFolderCheckRunning()) << "the song page checks its folder while it shows";

        // The second stomp's panel went under memory pressure; its page makes it again.
        m.stomp1->moduleViewController()->didReceiveMemoryWarning();
        // Confirms that the warning really dropped the view; otherwise finding it loaded after the
        // page change would prove nothing.
        ASSERT_FALSE(m.stomp1->moduleViewController()->isViewLoaded());
        go(2);
        EXPECT_EQ(m.scroller->contentOffset(), (Point{2 * 320, 0}));
        EXPECT_TRUE(m.stomp1->moduleViewController()->isViewLoaded());
        // Choosing a page also moves the engine's selected section, which uses section numbers and
        // not strip positions.
        EXPECT_EQ(m.getSelectedEngineSection(), 2);
    }

    // Without drums the recorder takes the sixth page.
    MainScreenFixture dravel({"phone", "tonewelldravelfull", false, false});
    dravel.show();
    dravel.host.advance(0.2);
    auto& selector = *dravel.main->mainSelector();
    selector.setSelectedWithAction(selector.unmapIndex(8));
    dravel.host.advance(1);
    // Area numbers count from zero, so 5 is the sixth page. With drums present the recorder was at
    // area 6.
    EXPECT_EQ(dravel.main->recorder->view()->frame(), dravel.product.CGRectUnitArea(5));
}

TEST(MainViewControllerNavigation, APhoneRunsWhatWaitsForTheRecordersPageOnlyOnceTheScrollThereEnds)
{
    MainScreenFixture screen("phone");
    screen.show();
    screen.host.advance(0.2);
    auto& m = *screen.main;
    // The recorder's strip position times the page width: 6 * 320 = 1920 on this phone.
    const float recorderX = static_cast<float>(m.mainSelector()->unmapIndex(8)) * 320;
    int runs = 0, elsewhere = 0;
    // The callback's argument tells whether the recorder's page was reached. The conditional picks
    // the counter to raise, so a refusal is counted apart from a real run.
    const auto wait = [&](bool onRecorderPage) { ++(onRecorderPage ? runs : elsewhere); };
    m.selectRecorderPageThen(wait);
    // The selection changes at once, while the waiting work is held back until the scroll has
    // ended.
    EXPECT_TRUE(m.recorderPageSelected());
    screen.host.advance(0.1);
    EXPECT_EQ(runs, 0) << "the pages are still moving";
    EXPECT_LT(m.scroller->contentOffset().x, recorderX);
    screen.host.advance(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(m.scroller->contentOffset(), (Point{recorderX, 0}));

    // Already there it runs at once; a later scroll runs nothing again.
    m.selectRecorderPageThen(wait);
    // No time passes between the call and this check, so the callback must have run inside the
    // call itself.
    EXPECT_EQ(runs, 2);
    // An animated scroll elsewhere also ends, and a callback kept after its run would fire again
    // here.
    m.scroller->setContentOffset({0, 0}, true);
    screen.host.advance(1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(elsewhere, 0);

    // Refused during inter-app audio, nothing scrolls, nothing is left waiting, and what
    // waited is told at once.
    m.mainSelector()->setSelectedWithAction(m.mainSelector()->unmapIndex(5));
    screen.host.advance(1);
    screen.engine.interAppConnected = true;
    m.selectRecorderPageThen(wait);
    // The connection is on for the one call alone. With it off again, the scroll to the recorder's
    // page below would run anything still waiting.
    screen.engine.interAppConnected = false;
    m.scroller->setContentOffset({recorderX, 0}, true);
    screen.host.advance(1);
    EXPECT_EQ(runs, 2);
    // The refused request called back once with false, and the later scroll added nothing to
    // either counter.
    EXPECT_EQ(elsewhere, 1);
}

TEST(MainViewControllerNavigation, TheSlideForMoreHintGoesForGoodWithTheFirstPresetsOverlay)
{
    MainScreenFixture screen("phone");
    screen.show();
    auto& m = *screen.main;
    ASSERT_NE(m.slideForMore->superview(), nullptr);
    EXPECT_EQ(m.slideForMore->frame().origin, (Point{0, 23}));
    // The method works as a toggle: this call opens the presets, and the same call further down
    // closes them.
    m.onPresetsOpen();
    EXPECT_EQ(m.slideForMore->superview(), nullptr);
    // The hint's end is stored in the user defaults as well as shown by removing the view, so it
    // outlasts this screen object.
    EXPECT_TRUE(screen.engine.userDefaults().BoolForKey(MainViewController::kSlideForMoreViewedKey));
    EXPECT_FALSE(m.presets->view()->isHidden());
    m.onPresetsOpen(); // closing
    EXPECT_TRUE(m.presets->view()->isHidden());
    EXPECT_EQ(m.slideForMore->superview(), nullptr) << "seen once, never again";
    // Opening and closing the presets must not bring up the MIDI browser, the other overlay
    // reached from the footer.
    EXPECT_FALSE(m.externalControlBrowser->isOpen());

    // Nothing to slide to without drums or studio.
    MainScreenFixture dravel({"phone", "tonewelldravelfull", false, false});
    dravel.show();
    EXPECT_EQ(dravel.main->slideForMore->superview(), nullptr);
}

// A fresh phone: the hint over the page strip shows its tab and lets every tap on the
// strip through until its tab is touched.
TEST(MainViewControllerNavigation, TheSlideForMoreHintSaysWhatItIsAndLeavesTheStripReachable)
{
    MainScreenFixture screen("phone");
    screen.show();
    // The splash is taken off by hand so that the taps below reach the screen and not a view over
    // it.
    screen.main->postCompleteGuiRemoveSplash(); // the start is over
    screen.host.advance(0.2);
    auto& m = *screen.main;
    ASSERT_NE(m.slideForMore->superview(), nullptr);
    EXPECT_FALSE(m.slideForMoreTab->backgroundImageForState(Platform::UI::kStateNormal).isNull())
        << "the tab's art (its caption) is generated";
    // Centre of a view in window coordinates, which is what the host's taps take. It is worked out
    // at the time of use because views move with the scroll.
    const auto centreOf = [](const Platform::UI::View& v) {
        const Rect r = v.convertRectTo(v.bounds(), nullptr);
        return Point{r.midX(), r.midY()};
    };
    auto& selector = *m.mainSelector();
    // The tap goes to the item's place under the hint, through hit testing, so a hint that
    // swallowed touches would leave the selection unchanged.
    screen.host.tap(centreOf(*selector.items()[static_cast<std::size_t>(selector.unmapIndex(0))]->theButton));
    screen.host.advance(1);
    EXPECT_EQ(selector.mapIndex(selector.selected()), 0) << "the tools item took the tap";
    EXPECT_EQ(m.scroller->contentOffset(), (Point{0, 0}));
    EXPECT_NE(m.slideForMore->superview(), nullptr) << "a page change leaves the hint";

    // Touching the tab has the same lasting effect as opening the presets: the view goes and the
    // viewed key is set.
    screen.host.tap(centreOf(*m.slideForMoreTab));
    EXPECT_EQ(m.slideForMore->superview(), nullptr);
    EXPECT_TRUE(screen.engine.userDefaults().BoolForKey(MainViewController::kSlideForMoreViewedKey));
}

// From a fresh start a phone reaches every page of its strip, the presets, the MIDI pages
// and the setup by taps alone, the strip bringing the next item into view as it goes.
TEST(MainViewControllerNavigation, EveryScreenAPhoneHasIsReachedByTapsFromAFreshStart)
{
    for (const char* model : {"phone", "phone35"}) {
        SCOPED_TRACE(model);
        MainScreenFixture screen(model);
        screen.show();
        screen.main->postCompleteGuiRemoveSplash(); // the start is over
        screen.host.advance(1);
        auto& m = *screen.main;
        const auto centreOf = [](const Platform::UI::View& v) {
            const Rect r = v.convertRectTo(v.bounds(), nullptr);
            return Point{r.midX(), r.midY()};
        };
        // A tap lands on the view itself, not on something over it.
        const auto tapOn = [&](const Platform::UI::View& v) {
            const Point at = centreOf(v);
            // The hit view must be the very object meant to be tapped, so a child lying over the
            // centre counts as cover too. On a mismatch the message names what was found there.
            const auto hit = screen.host.window().hitTest(at);
            EXPECT_EQ(hit.get(), &v) << v.className() << " is covered by " << (hit ? hit->className() : "nothing");
            screen.host.tap(at);
            // Gives the page scroll, the strip's own movement and any overlay time to settle
            // before the next centre is computed.
            screen.host.advance(1);
        };

        auto& selector = *m.mainSelector();
        const auto& items = selector.items();
        // The positions are taken in order because each choice brings the next item into reach; a
        // jump to a far item could aim outside the visible strip.
        for (int position = 0; position < static_cast<int>(items.size()); ++position) {
            SCOPED_TRACE(position);
            tapOn(*items[static_cast<std::size_t>(position)]->theButton);
            EXPECT_EQ(selector.selected(), position);
            // Here the index is already a strip position, so it needs no unmapping: position 3
            // rests at 960.
            EXPECT_EQ(m.scroller->contentOffset(), (Point{static_cast<float>(position) * 320, 0}));
        }

        // The song page's own footer stands over the main one; the footer serves the rig.
        tapOn(*items[static_cast<std::size_t>(selector.unmapIndex(MainViewController::kAmpPage))]->theButton);
        tapOn(*m.presetOpenButton());
        EXPECT_FALSE(m.presets->view()->isHidden()) << "presets open";
        tapOn(*m.presetOpenButton());
        EXPECT_TRUE(m.presets->view()->isHidden()) << "and close again";

        tapOn(*m.mpMidiButton);
        EXPECT_TRUE(m.externalControlBrowser->isOpen());
        tapOn(*m.mpMidiButton);
        // The second tap has to close the MIDI browser before the menu button is tried.
        EXPECT_FALSE(m.externalControlBrowser->isOpen());

        tapOn(*m.menuButton);
        // The menu is made after the view, so its existence is checked before it is used.
        ASSERT_NE(m.menu, nullptr);
        EXPECT_TRUE(m.menu->isShown()) << "the menu opens";
    }
}

// Every footer button a player can see says what it opens, and shows when it is on.
TEST(MainViewControllerNavigation, EveryFooterButtonShowsItsArtOffAndOn)
{
    for (const char* model : {"pad", "phone", "phone35"}) {
        SCOPED_TRACE(model);
        MainScreenFixture screen(model);
        screen.show();
        auto& m = *screen.main;
        // The same nine buttons are looked up on every model; the hidden ones are skipped below
        // and not treated as missing art.
        const std::pair<const char*, std::shared_ptr<UXButton>> footer[] = {
            {"rig", m.rigOpenButton},           {"presets", m.presetOpenButton()}, {"midi", m.mpMidiButton},
            {"tools", m.toolsOpenButton},       {"song", m.playerOpenButton},      {"drums", m.drumsOpenButton},
            {"recorder", m.showRecorderButton}, {"studio", m.showStudioButton},    {"menu", m.menuButton}};
        // Counting the visible buttons keeps the loop from passing by skipping them all. The
        // tablet shows nine, a phone three, as its pages are reached by the strip.
        int shown = 0;
        for (const auto& [name, button] : footer) {
            if (button->isHidden())
                continue;
            SCOPED_TRACE(name);
            ++shown;
            const auto off = button->imageForState(Platform::UI::kStateNormal);
            // The lit art is looked up under the highlighted state, while the help button further
            // down has its lit art under the selected state.
            const auto on = button->imageForState(Platform::UI::kStateHighlighted);
            ASSERT_FALSE(off.isNull());
            ASSERT_FALSE(on.isNull());
            // Compares the image contents, so two separate images with the same picture would not
            // pass.
            EXPECT_NE(off.body(), on.body()) << "the on state looks lit";
        }
        EXPECT_EQ(shown, std::string(model) == "pad" ? 9 : 3);
        EXPECT_FALSE(m.helpButton->backgroundImageForState(Platform::UI::kStateNormal).isNull());
        EXPECT_FALSE(m.helpButton->backgroundImageForState(Platform::UI::kStateSelected).isNull());
    }
}

// Each item of a phone's page strip shows the generated icon of its page, lit when chosen.
TEST(MainViewControllerNavigation, ThePhonesPageStripItemsShowTheirIcons)
{
    for (const char* model : {"phone", "phone35"}) {
        SCOPED_TRACE(model);
        MainScreenFixture screen(model);
        screen.show();
        screen.main->postCompleteGuiRemoveSplash();
        screen.host.advance(1);
        screen.host.render(std::string("main-") + model);
        const auto& items = screen.main->mainSelector()->items();
        // The count is settled first, as the loop below relies on there being a next item to
        // compare with.
        ASSERT_EQ(items.size(), 9u);
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_FALSE(items[i]->releasedImage.isNull());
            ASSERT_FALSE(items[i]->pressedImage.isNull());
            EXPECT_NE(items[i]->releasedImage.body(), items[i]->pressedImage.body());
            // The remainder wraps the comparison round, so the last item, 8, is compared with item
            // 0 instead of reading past the end.
            EXPECT_NE(items[i]->releasedImage.body(), items[(i + 1) % items.size()]->releasedImage.body())
                << "each page its own icon";
        }
    }
}

TEST(MainViewControllerNavigation, TabletFullViewsKeepExactlyOneSwitchOn)
{
    MainScreenFixture screen("pad");
    screen.show();
    auto& m = *screen.main;
    // Reads the three switches afresh at each call, in the order rig, recorder, studio; {0, 1, 0}
    // means the recorder is the one in view.
    const auto switches = [&] {
        return std::vector<float>{m.rigOpenButton->value(), m.showRecorderButton->value(), m.showStudioButton->value()};
    };
    // The area a full view covers, ending at 723. The studio's bar takes its last 45 points, 678 +
    // 45 = 723, and so stays inside it.
    const Rect full{0, 0, 1024, 723};
    // In front, under the news badge only.
    const auto inFront = [&](const Platform::UI::View::Ptr& v) {
        // Later subviews lie in front. The badge has to be the last and the asked view directly
        // before it.
        const auto& views = m.view()->subviews();
        return views.back() == m.newsCircle && views[views.size() - 2] == v;
    };

    m.onShowRecorder();
    EXPECT_TRUE(inFront(m.recorder->view()));
    EXPECT_EQ(m.recorder->view()->frame(), full);
    EXPECT_TRUE(m.areMetersRunning());
    EXPECT_EQ(switches(), (std::vector<float>{0, 1, 0}));

    m.onShowStudio();
    EXPECT_EQ(m.timeLineController->view()->frame(), full);
    EXPECT_EQ(m.timeLineBottomBar->view()->frame(), (Rect{0, 678, 1024, 45}));
    EXPECT_TRUE(inFront(m.timeLineBottomBar->view()));
    // Opening the studio takes the recorder out of the view tree; it is not left lying underneath.
    EXPECT_EQ(m.recorder->view()->superview(), nullptr);
    EXPECT_EQ(switches(), (std::vector<float>{0, 0, 1}));

    m.reloadUnitView(2);
    m.onRigOpen();
    // Going back to the rig parks both views one screen width to the right, at x 1024, and takes
    // the time line out of the main view.
    EXPECT_EQ(m.timeLineController->view()->frame().minX(), 1024.0f);
    EXPECT_EQ(m.timeLineBottomBar->view()->frame(), (Rect{1024, 678, 1024, 45}));
    EXPECT_EQ(m.recorder->view()->frame().minX(), 1024.0f);
    EXPECT_EQ(m.timeLineController->view()->superview(), nullptr);
    EXPECT_FALSE(m.areMetersRunning());
    EXPECT_EQ(switches(), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(m.getSelectedEngineSection(), 5) << "the units are reloaded, the amp last";

    m.displayMasterEffect();
    // The recorder opens on page 2, its master page, so the caller does not have to choose the
    // page after opening.
    EXPECT_EQ(m.recorder->padSliderSelection(), 2);
    EXPECT_EQ(switches(), (std::vector<float>{0, 1, 0}));
    m.showMasterFX();
    EXPECT_EQ(m.masterFx->view()->frame().origin, (Point{0, 80}));
    EXPECT_EQ(m.masterFx->view()->superview(), m.view());
    // The meter timer runs just while the panel is up; hiding it below must stop the timer as well
    // as remove the view.
    EXPECT_TRUE(m.masterFx->isMeterTimerRunning());
    m.hideMasterFX();
    EXPECT_EQ(m.masterFx->view()->superview(), nullptr);
    EXPECT_FALSE(m.masterFx->isMeterTimerRunning());
    // The recorder's own master panel, made with the recorder's tablet panels.
    ASSERT_NE(m.recorder->masterObject, nullptr);
    ASSERT_NE(m.recorder->masterObject->control("send1Effect"), nullptr);
    // 10 << 4 is 160: the value 10 in the upper bits, with the low four bits zero.
    EXPECT_EQ(m.recorder->masterObject->control("send1Effect")->tag(), 10 << 4);

    // The tempo is set before the panel opens, so the text must be taken from the engine on
    // opening. 99.5 has an exact float value and prints without rounding trouble.
    screen.engine.scriptBpm(99.5f);
    m.onToolsOpen();
    screen.host.advance(PopoverInMainView::kShowDelaySeconds);
    // The popover appears after its delay, so the pointer is checked before it is used.
    ASSERT_NE(m.tools->popover(), nullptr);
    EXPECT_TRUE(m.tools->popover()->isPopoverVisible());
    EXPECT_EQ(m.tools->bpmDisplay->text(), "BPM:99.5") << "the panel opens on the engine's tempo";
}

TEST(MainViewControllerNavigation, TheDrumScreenMakesRoomForTheStudiosTransport)
{
    for (const bool studioShows : {false, true}) {
        SCOPED_TRACE(studioShows ? "studio showing" : "rig showing");
        MainScreenFixture screen("pad");
        screen.show();
        auto& m = *screen.main;
        // The studio must be up before the drums open, since the drum screen chooses its layout
        // from what the main screen is showing.
        if (studioShows)
            m.onShowStudio();
        m.onDrumsOpen();
        screen.host.advance(PopoverInMainView::kShowDelaySeconds * 2);
        auto& drums = *m.drumsController;
        EXPECT_NE(drums.popover(), nullptr);
        EXPECT_EQ(drums.popoverOpener(), m.drumsOpenButton);
        EXPECT_EQ(drums.loopButtonView()->isHidden(), studioShows);
        EXPECT_EQ(drums.transportButtonView()->isHidden(), studioShows);
        // With loop and transport hidden, mix and cymbal widen from 80 to 160 points. The cymbal
        // button starts where the mix button ends, so one number serves as width and as left edge.
        const float half = studioShows ? 160 : 80;
        EXPECT_EQ(drums.mixButtonView()->frame().width(), half);
        EXPECT_EQ(drums.cymbalButtonView()->frame().minX(), half);
        EXPECT_EQ(drums.cymbalButtonView()->frame().width(), half);
        // The screen lays itself out for the studio through the main screen's answer.
        EXPECT_EQ(drums.base()->frame().minY(), studioShows ? 64 : 44);
        // Beside the studio the sequence strip shrinks to no height, while the base begins 20
        // points lower, at 64 instead of 44.
        EXPECT_EQ(drums.sequenceScrollView()->frame().height(), studioShows ? 0 : 70);

        drums.hideViewAsPopover();
        // Waits for the popover to finish closing; the pointer is expected to be gone after that,
        // not merely hidden.
        screen.host.advance(1);
        EXPECT_EQ(drums.popover(), nullptr);
        EXPECT_FALSE(drums.isTickRunning()) << "the hidden panel stops its tick";
    }
}

TEST(MainViewControllerNavigation, TheMenuIsMadeOnceAfterTheViewWithItsNewsBadge)
{
    for (const auto& [model, side] : {std::pair{"pad", 25.0f}, std::pair{"phone", 18.0f}}) {
        SCOPED_TRACE(model);
        MainScreenFixture screen(model);
        // Sets the root directly in place of show(), so the moment between loading the view and
        // making the menu can be looked at.
        screen.host.setRoot(screen.main);
        EXPECT_FALSE(screen.main->isMenuCreated()) << "not during the view's own loading";
        // An advance of zero lets work that is already due run; the next one gives a full second
        // for the rest.
        screen.host.advance(0);
        screen.host.advance(1);
        auto& m = *screen.main;
        ASSERT_NE(m.menu, nullptr);
        // Keeps the first menu to compare by identity: a menu made again would be a different
        // object even if it looked the same.
        const auto menu = m.menu;
        screen.host.advance(1);
        EXPECT_EQ(m.menu, menu) << "made once";
        EXPECT_EQ(menu->delegate(), &m);
        ASSERT_NE(m.newsCircle, nullptr);
        EXPECT_EQ(m.newsCircle->bounds().size, (Platform::UI::Size{side, side}));
        EXPECT_TRUE(m.newsCircle->isHidden());
        if (std::string(model) == "pad") {
            EXPECT_EQ(m.newsCircle->center(), (Point{1013, 730}));
        } else {
            // On a phone the badge touches the menu button's left edge: its centre is half its
            // side away, 18 / 2 = 9 points, and level with the button.
            EXPECT_EQ(m.newsCircle->center().x, m.menuButton->frame().minX() - side / 2);
            EXPECT_EQ(m.newsCircle->center().y, m.menuButton->frame().midY());
        }
        // A count above zero shows the badge and a count of zero hides it again.
        m.menuDidUpdateNews(3);
        EXPECT_FALSE(m.newsCircle->isHidden());
        m.menuDidUpdateNews(0);
        EXPECT_TRUE(m.newsCircle->isHidden());

        m.menuButton->setValue(1);
        // The menu reports its closing to the main screen, which has to put the button's switch
        // back to off.
        m.menuClosed();
        EXPECT_EQ(m.menuButton->value(), 0.0f);

        // Its settings page is the setup page itself, on the menu's own stack, shown by a tap
        // on the meters: in the popover at the menu button on a tablet, over the whole view
        // on a phone.
        ASSERT_EQ(menu->settingsViewController(), m.setup);
        // The tap on the meters must turn the menu button on too, so that the button agrees with
        // the open menu and can be turned off on closing.
        m.handleInOutLedsTap();
        EXPECT_EQ(m.menuButton->value(), 1.0f);
        ASSERT_NE(menu->navigationController(), nullptr);
        EXPECT_EQ(menu->navigationController()->topViewController(), m.setup);
        EXPECT_EQ(m.setup->title(), "Settings");
        EXPECT_NE(m.setup->view()->window(), nullptr);
        if (std::string(model) == "pad") {
            ASSERT_NE(menu->popover(), nullptr);
            EXPECT_TRUE(menu->popover()->isPopoverVisible());
            // Its Done closes the menu and the menu button goes off.
            m.setup->navigationItem().rightBarButtonItem->perform();
        } else {
            EXPECT_EQ(menu->view()->frame(), m.view()->bounds());
            // The phone's close button is taken from the setup page's own navigation item, after
            // the page has been shown.
            const auto close = m.setup->navigationItem().rightBarButtonItem;
            ASSERT_NE(close, nullptr);
            EXPECT_EQ(close->title(), "Close");
            close->perform();
        }
        // The closing slide takes kSlideSeconds; the extra tenth puts the check after its end,
        // when the setup view must have left the window.
        screen.host.advance(GlobalMenuViewController::kSlideSeconds + 0.1);
        EXPECT_EQ(m.setup->view()->window(), nullptr);
        EXPECT_EQ(m.menuButton->value(), 0.0f);
    }
}

TEST(MainViewControllerNavigation, ATechnicalReportIsSentOnlyWhenTheUserSaysSend)
{
    // The answers are indexes into the alert's buttons: 0 is Cancel and 1 is Send.
    for (const auto& [answer, sent] : {std::pair{0, false}, std::pair{1, true}}) {
        MainScreenFixture screen;
        // The answer is arranged before the question is asked, so the alert finds it waiting.
        screen.answerAlertsWith(answer);
        screen.main->askMailReport();
        screen.host.advance(0.2);
        // The alert is the same for both answers; the call to the engine is what differs.
        EXPECT_EQ(screen.sink.Shown(), (std::vector<Alert>{{"", "Send Technical Report?", {"Cancel", "Send"}}}));
        EXPECT_EQ(screen.engineWasCalled("sendSupportReport"), sent);
    }
}

TEST(MainViewControllerNavigation, EachEditionHasItsStoreName)
{
    for (const auto& [edition, name] :
         {std::pair{"tonewellpadfull", "Tonewell Pad Full"}, std::pair{"tonewellfull", "Tonewell Full"},
          std::pair{"tonewelldravelfull", "Tonewell Dravel Full"},
          std::pair{"tonewellbrekkapadfull", "Tonewell Brekka Pad Full"}}) {
        // The name depends on the edition alone, so the screen is never shown here, and "pad"
        // serves for editions of either kind.
        MainScreenFixture screen({"pad", edition, true, true});
        EXPECT_EQ(screen.main->appStoreAppName(), name);
    }
    MainScreenFixture unknown({"pad", "somethingelse", true, true});
    // An edition without a known name gives an empty string and not some other edition's name.
    EXPECT_EQ(unknown.main->appStoreAppName(), "");
}

TEST(MainViewControllerNavigation, TheStudiosDrumLaneAsksTheDrumScreenToErase)
{
    MainScreenFixture screen("pad");
    screen.show();
    screen.main->onShowStudio();
    screen.host.advance(0.5);
    // Drops whatever was shown while the studio opened, so the one alert counted below comes from
    // the erase command.
    screen.sink.Clear();
    screen.main->drumsOnEraseCommandSent();
    screen.host.advance(0.5);
    // Must stop on a wrong count, because the next line reads the first alert. It also shows that
    // the user is asked first.
    ASSERT_EQ(screen.sink.Shown().size(), 1u);
    EXPECT_EQ(screen.sink.Shown()[0].title, "Erase sequence?");
}

} // namespace

TEST(MainViewControllerNavigation, ThePhonesInterAppFlapTucksAwayOnALeftwardDragAndComesBackOnAnyOther)
{
    for (const auto& [model, y] : {std::pair{"phone", 380.0f}, std::pair{"phone35", 280.0f}}) {
        SCOPED_TRACE(model);
        MainScreenFixture screen(model);
        // Set before the screen is shown, so the flap must already be out when the view first
        // appears.
        screen.engine.interAppConnected = true;
        screen.show();
        auto& m = *screen.main;
        const auto flap = m.interAppTransportViewController->view();
        ASSERT_EQ(flap->superview(), m.view());
        EXPECT_FALSE(flap->isHidden()) << "shown while inter-app audio is connected";
        EXPECT_EQ(flap->center(), (Point{39, y}));
        const auto& handle = *m.interAppTransportViewController->handleImageView();
        // The drag starts at the middle of the handle, in window coordinates, as a finger would
        // take hold of it.
        const Point grip = handle.convertPointTo({handle.bounds().midX(), handle.bounds().midY()}, nullptr);

        screen.host.drag(grip, {grip.x - 30, grip.y});
        screen.host.advance(MainViewController::kFlapSeconds + 0.05);
        // The centre moves from 39 to -20, a shift of 59 points for a drag of 30: the flap goes to
        // its end place and does not stop where the finger left it.
        EXPECT_EQ(flap->center(), (Point{-20, y})) << "tucked away";
        // The handle has moved with the flap, so its centre is worked out again; the old grip
        // would miss it.
        const Point tucked = handle.convertPointTo({handle.bounds().midX(), handle.bounds().midY()}, nullptr);
        // The drag also goes 10 points down, to show that the vertical part does not change the
        // flap's height.
        screen.host.drag(tucked, {tucked.x + 30, tucked.y + 10});
        screen.host.advance(MainViewController::kFlapSeconds + 0.05);
        EXPECT_EQ(flap->center(), (Point{39, y})) << "pulled out, at its own height";
    }
    // A tablet's bar stands above the footer, hidden while nothing hosts the program.
    MainScreenFixture pad("pad");
    pad.show();
    const auto bar = pad.main->interAppTransportViewController->view();
    EXPECT_EQ(bar->frame(), (Rect{60, 600, 240, 80}));
    EXPECT_TRUE(bar->isHidden());
}

TEST(MainViewControllerNavigation, TheSongFooterShowsWithItsPanelAndGivesWayToThePresets)
{
    for (const auto& [model, height] : {std::pair{"phone", 568.0f}, std::pair{"phone35", 480.0f}}) {
        SCOPED_TRACE(model);
        MainScreenFixture screen(model);
        screen.show();
        auto& m = *screen.main;
        auto& selector = *m.mainSelector();
        const auto footer = m.player->footerView;
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->superview(), nullptr);
        selector.setSelectedWithAction(selector.unmapIndex(MainViewController::kSongPage));
        // No time has passed since the selection, so the footer joins the main view at once and
        // does not wait for the scroll to end.
        ASSERT_EQ(footer->superview(), m.view());
        EXPECT_EQ(footer->frame(), (Rect{0, height - 32, 320, 32}));
        const auto& views = m.view()->subviews();
        // The place in the subview list is the drawing order, so a footer found earlier than the
        // presets view lies beneath it.
        const auto at = [&](const Platform::UI::View::Ptr& v) { return std::find(views.begin(), views.end(), v); };
        EXPECT_LT(at(footer), at(m.presets->view())) << "below the presets panel";

        m.onPresetsOpen();
        // The footer is hidden but keeps its place in the main view, so closing the presets just
        // has to show it again.
        EXPECT_TRUE(footer->isHidden()) << "the presets panel shows over the song page";
        m.onPresetsOpen();
        EXPECT_FALSE(footer->isHidden());

        selector.setSelectedWithAction(selector.unmapIndex(1));
        EXPECT_EQ(footer->superview(), nullptr) << "another page: no footer";
    }

    // A tablet's song panel is a popover with its footer at its foot, its folder checked
    // while it shows.
    MainScreenFixture pad("pad");
    pad.show();
    auto& m = *pad.main;
    // The switch is set before the handler is called, the state a touch would have left.
    m.playerOpenButton->setValue(1);
    m.onSongOpen();
    pad.host.advance(0.2);
    ASSERT_NE(m.player->popover(), nullptr);
    EXPECT_TRUE(m.player->isFolderCheckRunning());
    ASSERT_NE(m.player->footerView, nullptr);
    EXPECT_EQ(m.player->footerView->superview(), m.player->view());
    // The footer lies inside the panel here, at 568 with a height of 32, so it ends at 600. On a
    // phone it belongs to the main view.
    EXPECT_EQ(m.player->footerView->frame(), (Rect{0, 568, 320, 32}));
    m.player->hideViewAsPopover();
    // Closing the popover has to end the folder check at once; no time is advanced before this.
    EXPECT_FALSE(m.player->isFolderCheckRunning());
}

TEST(MainViewControllerNavigation, TheStudiosTimelineFollowsTheEnginesTempoOnceTheStudioIsMade)
{
    for (const bool studio : {true, false}) {
        SCOPED_TRACE(studio ? "with the studio" : "without");
        // Just the studio option is changed, so a difference between the two runs comes from it.
        MainScreenOptions options;
        options.studio = studio;
        MainScreenFixture screen(options);
        screen.show();
        screen.host.advance(0.2);
        // The engine is expected to hold the address of the shared manager itself. Without the
        // studio the sink stays null, so the engine has nobody to tell.
        EXPECT_EQ(screen.engine.timelineTempoSink, studio ? &TimeLineManager::shared() : nullptr);
    }
}

// A phone turned on its side keeps its portrait picture whole on every page but the studio's,
// which turns while the menu is closed; a tablet turns between its two landscapes only.
TEST(MainViewControllerNavigation, APhoneTurnsOnlyOnTheStudiosPageAndATabletOnlyBetweenLandscapes)
{
    using Platform::UI::InterfaceOrientation;
    using Platform::UI::Rect;
    for (const char* model : {"phone", "phone35"}) {
        SCOPED_TRACE(model);
        MainScreenFixture screen(model);
        screen.show();
        screen.host.advance(0.2);
        auto& m = *screen.main;
        auto& window = screen.host.window();
        // Kept from before any turning, to show that a refused turn leaves the frame exactly as it
        // was.
        const Rect portrait = m.view()->frame();
        auto& selector = *m.mainSelector();
        // The sections other than the studio, which is 9 and is tried separately below.
        for (const int section : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
            SCOPED_TRACE("section " + std::to_string(section));
            selector.setSelectedWithAction(selector.unmapIndex(section));
            screen.host.advance(1);
            // rotateTo() answers whether the window turned. Both sides are tried, since allowing
            // one of them would already break the rule.
            for (const auto side : {InterfaceOrientation::LandscapeLeft, InterfaceOrientation::LandscapeRight})
                EXPECT_FALSE(window.rotateTo(side, 0.3));
            EXPECT_EQ(window.orientation(), InterfaceOrientation::Portrait);
            EXPECT_EQ(m.view()->frame(), portrait) << "the picture stays whole and upright";
        }
        EXPECT_TRUE(window.rotateTo(InterfaceOrientation::PortraitUpsideDown, 0.3)) << "upside down it still turns";
        // Back to upright before the studio is tried; if this failed, the later results would
        // start from the wrong orientation.
        ASSERT_TRUE(window.rotateTo(InterfaceOrientation::Portrait, 0.3));

        selector.setSelectedWithAction(selector.unmapIndex(MainViewController::kStudioPage));
        screen.host.advance(1);
        // The menu's switch alone decides here: no menu is opened by hand, yet the turn is refused
        // until the value is 0 again.
        m.menuButton->setValue(1);
        EXPECT_FALSE(window.rotateTo(InterfaceOrientation::LandscapeLeft, 0.3)) << "not while the menu is open";
        m.menuButton->setValue(0);
        EXPECT_TRUE(window.rotateTo(InterfaceOrientation::LandscapeLeft, 0.3)) << "the studio's page turns";
        // Portrait must stay reachable from the side, or the phone could not be turned back on the
        // studio's page.
        EXPECT_TRUE(window.rotateTo(InterfaceOrientation::Portrait, 0.3));
    }

    MainScreenFixture tablet("pad");
    tablet.show();
    auto& window = tablet.host.window();
    EXPECT_TRUE(window.rotateTo(InterfaceOrientation::LandscapeRight, 0.3));
    EXPECT_TRUE(window.rotateTo(InterfaceOrientation::LandscapeLeft, 0.3));
    // The tablet is the opposite of the phone's ordinary pages: both landscapes are accepted and
    // portrait is refused, without the studio being open.
    EXPECT_FALSE(window.rotateTo(InterfaceOrientation::Portrait, 0.3));
}
