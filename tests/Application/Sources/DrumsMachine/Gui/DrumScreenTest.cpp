// The drum screen's controller over the real drum machine: its layout on each device, what
// it shows for the model's callbacks and on every tick, and what a tap on a slot selects.

#include "DrumScreenScene.h"

#include <gtest/gtest.h>

namespace {

using DrumScreenTest::DrumScreenScene;
namespace UI = Platform::UI;

// Runs one table of frames twice, on the tablet without and with the studio. The studio moves the
// base down by 20 points and takes the same 20 off its height, so its bottom edge stays put: 44 +
// 446 and 64 + 426 are both 490. The panel's own sequence strip drops from 70 points high to none,
// as the studio has its own lane.
TEST(DrumScreen, TheTabletPanelLaysOutForTheStudioOrWithoutIt)
{
    struct Case {
        bool studio;
        float baseY, baseHeight, animationHeight, editorY, editorHeight;
    };
    for (const Case c : {Case{false, 44, 446, 380, 380, 70}, Case{true, 64, 426, 406, 406, 0}}) {
        SCOPED_TRACE(c.studio ? "studio shown" : "no studio");
        DrumScreenScene s("pad", c.studio);
        auto& screen = *s.screen;
        EXPECT_EQ(screen.popoverContentSize(), (UI::Size{330, 535}));
        EXPECT_FLOAT_EQ(screen.base()->frame().origin.y, c.baseY);
        EXPECT_FLOAT_EQ(screen.base()->frame().height(), c.baseHeight);
        EXPECT_FLOAT_EQ(screen.infoView()->frame().origin.y, 90);
        EXPECT_FLOAT_EQ(screen.animationView()->frame().height(), c.animationHeight);
        EXPECT_FLOAT_EQ(screen.sequenceScrollView()->frame().origin.y, c.editorY);
        EXPECT_FLOAT_EQ(screen.sequenceScrollView()->frame().height(), c.editorHeight);
        // The bar hangs from the bottom edge, so its expected place is worked out from the view's
        // height instead of being a fixed number in the table.
        EXPECT_EQ(screen.bottomBar()->frame().origin, (UI::Point{5, screen.view()->bounds().height() - 37}));
        EXPECT_EQ(screen.background()->frame(), (UI::Rect{0, 0, 330, 535}));
        EXPECT_EQ(screen.background()->superview(), screen.view());
        EXPECT_FALSE(screen.background()->image().isNull()) << TWDrumsViewController::kBackgroundImage;
        EXPECT_TRUE(screen.titleBar()->isHidden());
        EXPECT_EQ(screen.magicSnare()->frame(), (UI::Rect{-20.5f, -19, 179, 179}));
        EXPECT_EQ(s.model().delegate, &screen) << "the shown screen hears the model";
        EXPECT_TRUE(screen.isTickRunning());
    }
}

// On a phone the bottom bar is lent to the main view. Showing the page adds it there at the given
// offset, makes the screen the model's delegate and starts the tick; hiding has to undo all three,
// or a page nobody sees would go on receiving callbacks.
TEST(DrumScreen, ThePhonePageShowsItsBarInTheMainViewOnlyWhileShown)
{
    for (const auto& [model, offset] : {std::pair{"phone", 536.0f}, std::pair{"phone35", 448.0f}}) {
        SCOPED_TRACE(model);
        DrumScreenScene s(model);
        auto& screen = *s.screen;
        EXPECT_EQ(screen.popoverContentSize(), (UI::Size{320, 483}));
        screen.setBottomBarOffset(offset);
        screen.drumsVisible(true);
        EXPECT_EQ(screen.bottomBar()->superview(), s.main->view());
        EXPECT_EQ(screen.bottomBar()->frame().origin, (UI::Point{0, offset}));
        EXPECT_EQ(s.model().delegate, &screen);
        EXPECT_TRUE(screen.isTickRunning());
        screen.drumsVisible(false);
        EXPECT_EQ(screen.bottomBar()->superview(), nullptr);
        EXPECT_EQ(s.model().delegate, nullptr);
        EXPECT_FALSE(screen.isTickRunning());
        // Compares two truth values, so one line serves both models: on "phone" the snare has the
        // tablet's frame, on "phone35" it must have another. The std::string makes this a
        // comparison of text rather than of pointers.
        EXPECT_EQ(screen.magicSnare()->frame() == (UI::Rect{-20.5f, -19, 179, 179}), std::string(model) == "phone");
    }
}

// Both timers and a lit segment are set up first, so that each check after hiding can only pass if
// hiding itself did the work.
TEST(DrumScreen, HidingTheTabletPanelTellsTheMainScreenAndStopsBothTimers)
{
    DrumScreenScene s;
    auto& screen = *s.screen;
    screen.onTapTempo(); // arms the hold timer
    ASSERT_TRUE(screen.isHoldBpmPickerRunning());
    // One lit segment is enough to show that hiding resets the circle; the loop below then looks
    // at all of them.
    screen.rotaryController()->patternsCircle()[0]->setStatus(true);
    screen.viewInPopoverWillHide();
    EXPECT_EQ(s.mainScreen->popoverClosings, 1);
    EXPECT_FALSE(screen.isTickRunning());
    EXPECT_FALSE(screen.isHoldBpmPickerRunning());
    for (const auto& segment : screen.rotaryController()->patternsCircle())
        EXPECT_FALSE(segment->getStatus());
}

// Unseen and not serving the studio's lane, the screen lets its views and parts go on a
// memory warning, the model changes without it, and the next showing builds it again with
// the song as it is then.
TEST(DrumScreen, AMemoryWarningLetsAnUnseenScreenGoAndItsNextShowingBuildsItAgain)
{
    // The last field is the expected outcome. Only the tablet with the studio keeps its view once
    // hidden, because that screen still serves the studio's lane.
    struct Case {
        const char* model;
        bool studio, released;
    };
    for (const Case c : {Case{"pad", false, true}, Case{"pad", true, false}, Case{"phone", false, true}}) {
        SCOPED_TRACE(std::string(c.model) + (c.studio ? " with the studio" : ""));
        DrumScreenScene s(c.model, c.studio);
        auto& screen = *s.screen;
        const bool pad = std::string(c.model) == "pad";
        // Used for the first showing and again after the warning, so both take the same path. The
        // tablet's view has to be put in a window by hand before the popover call, while the phone
        // page needs only drumsVisible. The final 0.3 s lets layout animations end before anything
        // is checked.
        const auto show = [&] {
            if (pad) {
                s.host.window().addSubview(screen.view());
                screen.viewInPopoverDidShow();
            } else {
                screen.drumsVisible(true);
            }
            s.settle();
            s.host.advance(0.3);
        };
        show();
        s.song({s.rock[0], s.rock[1], s.rock[2]});
        screen.didReceiveMemoryWarning();
        ASSERT_TRUE(screen.isViewLoaded()) << "a screen on show keeps everything";

        // A weak pointer, because a shared one held here would keep the strip alive and the test
        // could not tell whether the screen had let it go.
        const std::weak_ptr<SequenceScrollView> strip = screen.sequenceScrollView();
        if (pad) {
            // Hidden first and then taken out of the window: the release is expected only from a
            // screen that is neither showing nor in a view tree.
            screen.viewInPopoverWillHide();
            screen.view()->removeFromSuperview();
        } else {
            screen.drumsVisible(false);
        }
        screen.didReceiveMemoryWarning();
        EXPECT_EQ(screen.isViewLoaded(), !c.released);
        EXPECT_EQ(strip.expired(), c.released);
        EXPECT_EQ(screen.sequenceScrollView() == nullptr, c.released);
        EXPECT_FALSE(screen.isTickRunning());
        if (c.released) {
            EXPECT_NE(s.model().delegate, &screen) << "the model's callbacks go to no one";
        }

        // The song grows while no strip exists to hear of it. The file goes in under the
        // activation lock, and the sequence is activated by one explicit call after the lock is
        // lifted.
        s.model().setSequenceActivationLock(true);
        s.model().sequenceAddFile(s.rock[3]);
        s.model().setSequenceActivationLock(false);
        s.model().activateSequence();
        s.settle();

        show();
        ASSERT_NE(screen.sequenceScrollView(), nullptr);
        // Three patterns from before the warning and one added since make four. A strip rebuilt
        // from what the screen last showed would have only three.
        EXPECT_EQ(screen.sequenceScrollView()->items().size(), 4u);
        EXPECT_EQ(s.model().delegate, &screen);
        EXPECT_TRUE(screen.isTickRunning());
        EXPECT_TRUE(s.lockIsFree());
    }
}

// The callbacks are called by hand, with no real render behind them, so the test chooses the exact
// progress values and the moment of the end.
TEST(DrumScreen, ARenderCoversTheScreenShowsItsProgressAndClearsAfterwards)
{
    DrumScreenScene s;
    auto& screen = *s.screen;
    screen.onDrumMachineStartsRender(&s.model());
    EXPECT_EQ(screen.progressView()->superview(), screen.view());
    EXPECT_EQ(screen.progressView()->frame(), screen.view()->bounds());
    EXPECT_FALSE(screen.transportButton()->toggleSwitch()->isUserInteractionEnabled());
    screen.onDrumMachineRenderProgress(&s.model(), 0.5f);
    EXPECT_EQ(screen.infoView()->messageView()->messageLabel()->text(), "Processing...\n50% complete");
    // The percentage is cut, not rounded: 0.999 gives 99.9 and shows 99, so the message does not
    // claim 100% before the render is done.
    screen.onDrumMachineRenderProgress(&s.model(), 0.999f);
    EXPECT_EQ(screen.infoView()->messageView()->messageLabel()->text(), "Processing...\n99% complete");
    screen.onDrumMachineEndsRender(&s.model());
    EXPECT_EQ(screen.progressView()->superview(), nullptr);
    EXPECT_TRUE(screen.transportButton()->toggleSwitch()->isUserInteractionEnabled());
    // 0.29 s and then 0.02 s more put the two checks on either side of 0.3 s after the end, the
    // time the message stays.
    s.host.advance(0.29);
    EXPECT_TRUE(screen.infoView()->messageView()->isDisplayingMessage()) << "the message stays a moment";
    s.host.advance(0.02);
    EXPECT_FALSE(screen.infoView()->messageView()->isDisplayingMessage());
}

TEST(DrumScreen, TheTempoShowsWithOneDecimalAndAStoredStyleIsSelectedOnce)
{
    DrumScreenScene s;
    auto& screen = *s.screen;
    EXPECT_EQ(screen.tapTempoButton()->bpmLabel()->text(), "120.0");
    // 97.25 has an exact float value and lies midway between two decimals, so this pins down which
    // way the label goes: 97.2 and not 97.3.
    s.model().setBpm(97.25f);
    EXPECT_EQ(screen.tapTempoButton()->bpmLabel()->text(), "97.2");

    EXPECT_FALSE(s.model().resetSubCategory()) << "start-up selected the stored style and cleared the flag";
    EXPECT_EQ(screen.onTWDrumsFilesGetStyle(), s.drums.root->childs()[0]);
    // Choosing style 1 also writes 1 to the model, so the stored style must be set back to 0 after
    // it and not before. Screen and model then differ, and a refresh that reads the stored style
    // becomes visible.
    screen.rotaryController()->selectCategoryAtIndex(1);
    s.model().setCurrentDisplayedStyle(0);
    screen.onDrumMachineRefreshProject(&s.model());
    EXPECT_EQ(screen.onTWDrumsFilesGetStyle(), s.drums.root->childs()[1]) << "no flag, no change";
    // The flag works for one refresh: it makes the screen take style 0 from the model and is
    // cleared by that, so later refreshes leave the user's choice alone.
    s.model().setResetSubCategory(true);
    screen.onDrumMachineRefreshProject(&s.model());
    EXPECT_EQ(screen.onTWDrumsFilesGetStyle(), s.drums.root->childs()[0]);
    EXPECT_FALSE(s.model().resetSubCategory());
}

TEST(DrumScreen, ChoosingAStyleTellsTheModelAndASubstyleEnablesRandomize)
{
    DrumScreenScene s;
    auto& screen = *s.screen;
    // Disabled beforehand, so that finding it enabled at the end can only come from the selection,
    // which also picks the style's first substyle.
    screen.randomizeButton()->disableButton();
    screen.rotaryController()->selectCategoryAtIndex(1);
    EXPECT_EQ(s.model().currentDisplayedStyle(), 1);
    EXPECT_EQ(screen.onTWDrumsFilesGetSubstyle(), s.drums.root->childs()[1]->childs()[0]);
    EXPECT_EQ(screen.onTWDrumsFilesGetPatterns().size(), 2u);
    EXPECT_TRUE(screen.randomizeButton()->isButtonEnabled());
}

TEST(DrumScreen, TheTickFollowsTheTransportThePlayingSlotAndTheLevel)
{
    DrumScreenScene s;
    auto& screen = *s.screen;
    s.song({s.rock[0], s.rock[1], s.rock[2]});
    s.studio.playing = true;
    s.studio.level = 0.4f;
    // Half-way through beat 5 (the second bar's second beat), in slot 1 (beats 4 to 7).
    const int beat = s.model().framesPerBeat();
    std::vector<float> left(128), right(128);
    float* channels[] = {left.data(), right.data()};
    // The samples written to the two buffers are never looked at. The call is made for the play
    // position it leaves behind, which the tick and readDisplayBeat below pick up.
    s.model().drumMachineEngine()->Process(channels, 128, 5 * beat + beat / 2);
    // Slightly more than one tick period, so that at least one tick has run since the position
    // changed.
    s.host.advance(TWDrumsViewController::kTickSeconds + 0.01);
    const auto at = s.model().readDisplayBeat();
    ASSERT_EQ(at.part, 1);
    // The expected text is built from the same bar and beat the model reports, so the check does
    // not depend on whether they count from 0 or 1.
    EXPECT_EQ(screen.transportButton()->progressLabel()->text(), TWDrumsTransportButton::progressText(at.bar, at.beat));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(s.slot(i).isSelected(), i == 1) << "slot " << i;
    // The play position is 5.5 beats, yet the cursor stands at 5 beat widths: it moves in whole
    // beats and does not glide between them.
    EXPECT_EQ(s.strip().cursor()->transform(), UI::AffineTransform::translation(5 * s.strip().getBeatWidth(), 0));
    EXPECT_EQ(screen.infoView()->patternLabel()->text(), s.rock[1]->displayName());
    EXPECT_FLOAT_EQ(screen.infoView()->beatHilite()->alpha(), 0.4f);
}

// Both strips are filled before the song is emptied, since a strip that was never filled would
// pass the emptiness checks without proving anything.
TEST(DrumScreen, AnEmptySongLeavesBothStripsEmptyAndTicksWithoutASlot)
{
    DrumScreenScene s;
    auto external = SequenceScrollView::make(UI::Rect(0, 600, 600, 70));
    s.host.window().addSubview(external);
    s.screen->setExternalSequenceScrollView(external);
    s.song({s.rock[0], s.rock[1]});
    EXPECT_EQ(external->items().size(), 2u);
    s.song({});
    EXPECT_TRUE(s.strip().items().empty());
    EXPECT_TRUE(external->items().empty());
    // Several ticks run with no slot to select or describe; the tick has to cope with that, and
    // the transport shows the first beat of the first bar.
    s.host.advance(TWDrumsViewController::kTickSeconds * 3);
    EXPECT_EQ(s.screen->transportButton()->progressLabel()->text(), "1:1");
}

TEST(DrumScreen, RecordingMasksTheBarAndCoversTheScreen)
{
    DrumScreenScene s;
    // The callback carries only the model and no recording state, so the studio has to be switched
    // before each call for the screen to find the new state.
    s.studio.recording = true;
    s.screen->onDrumMachineTransportChanged(&s.model());
    EXPECT_FALSE(s.screen->bottomMask()->isHidden());
    EXPECT_EQ(s.screen->progressView()->superview(), s.screen->view());
    EXPECT_EQ(s.screen->progressView()->messageLabel()->text(), "RECORDING");
    s.studio.recording = false;
    s.screen->onDrumMachineTransportChanged(&s.model());
    EXPECT_TRUE(s.screen->bottomMask()->isHidden());
    EXPECT_EQ(s.screen->progressView()->superview(), nullptr);
}

// The scene's last argument holds the library back. Until it is installed the screen reports that
// it wants sounds, even after being shown, and randomizing has to do nothing harmful.
TEST(DrumScreen, ScreenShownBeforeTheSoundsWaitsForThemThenShowsTheStoredSong)
{
    DrumScreenScene s("phone", false, false);
    auto& screen = *s.screen;
    EXPECT_TRUE(screen.wantsSounds());
    EXPECT_TRUE(screen.onTWDrumsFilesGetCategories().empty());
    screen.onRandomize();
    s.host.advance(0.1);
    screen.drumsVisible(true);
    EXPECT_TRUE(screen.wantsSounds()) << "still no sounds";
    screen.drumsVisible(false);

    // The library goes in while the page is hidden, so it is the next showing that must notice the
    // sounds and build the strip from the stored song.
    s.drums.Install();
    s.model().sequenceAddFile(s.rock[2]);
    s.settle();
    screen.drumsVisible(true);
    EXPECT_FALSE(screen.wantsSounds());
    ASSERT_EQ(s.strip().items().size(), 1u);
    EXPECT_EQ(s.slot(0).ref(), s.rock[2]);
}

TEST(DrumScreen, ALibraryWithoutStylesOffersNothingAndRandomizesNothing)
{
    DrumScreenScene s;
    // A root without children replaces the scene's library: the sounds count as loaded, but there
    // is no style. The null subcategories, the selection of index 0 and the randomize below must
    // all pass without touching the song.
    s.model().setLibrary(DrumMachineFile::MakeRoot(), {});
    s.screen->onDrumMachineSoundsLoaded(&s.model());
    s.screen->onTWDrumsFilesSetSubcategories(nullptr);
    EXPECT_TRUE(s.screen->onTWDrumsFilesGetCategories().empty());
    s.screen->rotaryController()->selectCategoryAtIndex(0);
    s.screen->onRandomize();
    s.host.advance(0.1);
    s.settle();
    EXPECT_TRUE(s.model().sequenceList().empty());
    EXPECT_TRUE(s.lockIsFree());
}

// ---- selection

struct StudioScene : DrumScreenScene {
    std::shared_ptr<SequenceScrollView> lane = SequenceScrollView::make(UI::Rect(0, 600, 600, 70));
    StudioScene()
    {
        host.window().addSubview(lane);
        // Connected before the song is set, so that the song's slots arrive in the lane as well as
        // in the screen's own strip.
        screen->setExternalSequenceScrollView(lane);
        song({rock[0], rock[1], rock[2]});
    }
    ScrollViewItem& laneSlot(std::size_t i) { return *lane->items().at(i); }
};

// The same callback serves both strips, and the item passed in tells the screen which one was
// tapped. During playback the two cases part: a slot of the screen moves the play head and selects
// nothing, a slot of the lane selects in both strips.
TEST(DrumScreen, ATapWhilePlayingMovesTheHeadFromTheScreenButSelectsFromTheStudio)
{
    StudioScene s;
    s.studio.playing = true;
    s.screen->onItemHasBeenSelected(s.slot(2));
    EXPECT_EQ(s.studio.heads.back(), s.model().frameFromSequence(2, false));
    EXPECT_EQ(s.strip().onGetSelectedItemIndex(), kNoSelectedItem);
    EXPECT_EQ(s.lane->onGetSelectedItemIndex(), kNoSelectedItem);

    // The tap above has already recorded a head position, so the count is compared with this value
    // and not with zero.
    const auto heads = s.studio.heads.size();
    s.screen->onItemHasBeenSelected(s.laneSlot(1));
    EXPECT_EQ(s.studio.heads.size(), heads) << "the studio's lane leaves the play head alone";
    EXPECT_EQ(s.strip().onGetSelectedItemIndex(), 1);
    EXPECT_EQ(s.lane->onGetSelectedItemIndex(), 1);
}

TEST(DrumScreen, ATapWhileStoppedSelectsInBothStripsAndShowingTakesOverTheStudiosSelection)
{
    StudioScene s;
    s.screen->onItemHasBeenSelected(s.slot(0));
    EXPECT_EQ(s.strip().onGetSelectedItemIndex(), 0);
    EXPECT_EQ(s.lane->onGetSelectedItemIndex(), 0);

    // Selected through the lane alone, so the strip still has slot 0. Hiding and showing the panel
    // then has to carry the lane's choice, slot 2, over to it.
    s.lane->onSelectItem(s.laneSlot(2));
    s.screen->viewInPopoverWillHide();
    s.screen->viewInPopoverDidShow();
    s.settle();
    EXPECT_EQ(s.strip().onGetSelectedItemIndex(), 2);
}

} // namespace
