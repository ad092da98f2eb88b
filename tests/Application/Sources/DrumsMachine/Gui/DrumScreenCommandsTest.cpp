// The drum screen's commands on the real model: randomize, the crash cymbal, erase, the
// flip to the lists, the mix ring, export, the preview and the tempo.

#include "DrumScreenScene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using DrumScreenTest::CountingDelegate;
using DrumScreenTest::DrumScreenScene;
namespace UI = Platform::UI;
using Files = std::vector<DrumMachineFile::Ptr>;

// The song is already loaded when a test body starts, so slot views 0 to 2 show rock[0] to rock[2]
// and nothing done here reaches a delegate that the test installs later.
struct ThreeSlots : DrumScreenScene {
    // "pad" makes the base scene show the view as a popover; any other model skips that step, so
    // such a test has to make the screen visible itself.
    explicit ThreeSlots(const std::string& model = "pad") : DrumScreenScene(model)
    {
        song({rock[0], rock[1], rock[2]});
    }
};

// Both commands go through taps on the window rather than direct calls, so the wiring from button
// to command is covered as well.
TEST(DrumScreenCommands, TheBarsLoopButtonAndTransportSwitchReachTheirCommands)
{
    ThreeSlots s;
    // Taps are given in window coordinates while a view's bounds are its own, so the middle has to
    // be converted first.
    auto centre = [&s](const UI::View& view) {
        return view.convertPointTo({view.bounds().midX(), view.bounds().midY()}, &s.host.window());
    };
    s.host.tap(centre(*s.screen->loopButton()));
    s.host.advance(0.1);
    EXPECT_TRUE(s.screen->isLearningLoop());
    // Learning must still be on at this tap: that is what turns a plain play into a loop over the
    // whole song.
    s.host.tap(centre(*s.screen->transportButton()->toggleSwitch()));
    s.host.advance(0.1);
    s.settle();
    EXPECT_TRUE(s.studio.playing);
    EXPECT_TRUE(s.studio.loopActive) << "play while learning loops the whole song";
}

TEST(DrumScreenCommands, RandomizeWaitsForItsButtonThenPlaysTheSnareAndRendersOneRandomSong)
{
    ThreeSlots s;
    CountingDelegate counter(*s.screen);
    s.model().delegate = &counter;
    // The handler is called directly, so it has to check the button's state itself. The 0.1 s that
    // follows is longer than the delay of an accepted call, so an unchanged song means the call
    // was refused.
    s.screen->randomizeButton()->disableButton();
    s.screen->onRandomize();
    s.host.advance(0.1);
    EXPECT_EQ(s.songFiles(), (Files{s.rock[0], s.rock[1], s.rock[2]}));

    s.screen->randomizeButton()->enableButton();
    s.screen->onRandomize();
    // The work is deferred by roughly 0.05 s: at 0.04 s nothing has happened, and at 0.06 s both
    // the snare and the render have started.
    s.host.advance(0.04);
    EXPECT_FALSE(s.screen->magicSnare()->isAnimating());
    EXPECT_EQ(counter.renders, 0);
    s.host.advance(0.02);
    EXPECT_TRUE(s.screen->magicSnare()->isAnimating());
    EXPECT_EQ(counter.renders, 1);
    // This check activates the song once more, but through its own probe delegate, so counter does
    // not see that extra render.
    EXPECT_TRUE(s.lockIsFree());
    s.settle();
    const auto random = s.songFiles();
    EXPECT_GT(random.size(), 6u) << "six sections, the middle ones repeated";
    // A pattern's parent is its substyle and its grandparent the style. The scene chose style 0,
    // which is Rock.
    for (const auto& file : random)
        EXPECT_EQ(file->parent()->parent(), s.drums.root->childs()[0]) << "all from the chosen style";
    EXPECT_EQ(s.strip().items().size(), random.size());
}

TEST(DrumScreenCommands, TheCymbalTogglesOnTheSelectedSlotOnly)
{
    ThreeSlots s;
    s.screen->onToggleCymbal();
    for (const auto& slot : s.model().sequenceList())
        EXPECT_FALSE(slot.hasCymbal) << "nothing selected, nothing changes";
    // The cymbal command takes no slot argument; it acts on the selection made here, which is slot
    // 1.
    s.screen->onItemHasBeenSelected(s.slot(1));
    s.screen->onToggleCymbal();
    EXPECT_TRUE(s.model().sequenceList()[1].hasCymbal);
    s.screen->onToggleCymbal();
    EXPECT_FALSE(s.model().sequenceList()[1].hasCymbal);
}

TEST(DrumScreenCommands, EraseAsksFirstAndCancelLeavesEverySlotOpaque)
{
    // The answer is the index of the pressed button, 0 for Cancel and 1 for Erase. Each answer
    // gets a fresh scene, because erasing leaves no song for the next round.
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer == 0 ? "Cancel" : "Erase");
        ThreeSlots s;
        auto lane = SequenceScrollView::make(UI::Rect(0, 650, 600, 70));
        s.host.window().addSubview(lane);
        s.screen->setExternalSequenceScrollView(lane);
        // The song was loaded before the lane was attached, so the reload is repeated with both
        // strips in place.
        s.screen->onDrumMachineSequenceReloaded(&s.model());
        CountingDelegate counter(*s.screen);
        // Installed only after the reload, so the counter holds nothing but renders caused by the
        // erase command.
        s.model().delegate = &counter;
        s.slot(1).setAlpha(0.5f); // as a drag leaves its source
        s.screen->alerts().setAnswerPolicy([answer](const Platform::Alert&) { return answer; });
        s.screen->onEraseCommandSent();
        s.host.advance(0.2);
        s.settle();
        // An assertion that ends the test, since the next lines index the first alert.
        ASSERT_EQ(s.alerts.Shown().size(), 1u);
        EXPECT_EQ(s.alerts.Shown()[0].title, "Erase sequence?");
        EXPECT_EQ(s.alerts.Shown()[0].buttons, (std::vector<std::string>{"Cancel", "Erase"}));
        if (answer == 0) {
            EXPECT_EQ(s.songFiles(), (Files{s.rock[0], s.rock[1], s.rock[2]}));
            // Slot 1 was set to half opacity above, so cancelling has to restore it and not merely
            // leave the song alone.
            for (const auto& item : s.strip().items())
                EXPECT_FLOAT_EQ(item->alpha(), 1.0f);
            EXPECT_EQ(counter.renders, 0);
        } else {
            EXPECT_TRUE(s.model().sequenceList().empty());
            EXPECT_TRUE(s.strip().items().empty());
            EXPECT_TRUE(lane->items().empty());
            // Three slots go but the song is rendered once, not once for each slot.
            EXPECT_EQ(counter.renders, 1);
            EXPECT_TRUE(s.lockIsFree());
        }
    }
}

TEST(DrumScreenCommands, TheFlipToTheListsTurnsTheMixOffAndBackSelectsTheCurrentStyle)
{
    ThreeSlots s;
    auto& screen = *s.screen;
    // Style 1 is picked at the start and again in the lists, while the hidden rotary is moved to 0
    // in between. The final 1 can therefore only come from the current style, not from what the
    // rotary last showed.
    screen.rotaryController()->selectCategoryAtIndex(1);
    screen.mixButton()->setValue(1);
    screen.onToggleMixView();
    screen.onToggleView();
    // The flip is animated, so the view hierarchy is checked only after its full duration. The
    // rotary is then detached from its parent, not just hidden.
    s.host.advance(TWDrumsViewController::kFlipSeconds);
    EXPECT_EQ(screen.listView()->superview(), screen.animationView());
    EXPECT_EQ(screen.rotaryView()->superview(), nullptr);
    EXPECT_EQ(screen.mixButton()->value(), 0);
    screen.rotaryController()->selectCategoryAtIndex(0); // what the rotary shows drifts while hidden
    // These are the callbacks the lists use for picking a style and then a substyle. They run
    // while the rotary is off screen, and the flip back has to pick up their result.
    screen.onTWDrumsFilesSetSubcategories(s.drums.root->childs()[1]);
    screen.onTWDrumsFilesSetPatterns(s.drums.root->childs()[1]->childs()[0]);
    screen.onToggleView();
    s.host.advance(TWDrumsViewController::kFlipSeconds);
    EXPECT_TRUE(screen.isRotaryShown());
    EXPECT_EQ(screen.rotaryController()->styleSelector()->selected(), 1);
    EXPECT_EQ(screen.onTWDrumsFilesGetPatterns(), s.jazz) << "the ring shows the current substyle's patterns";
}

TEST(DrumScreenCommands, TheMixRingShowsVolumeFirstAndItsSegmentsGoThroughTheModel)
{
    ThreeSlots s("phone");
    auto& screen = *s.screen;
    screen.drumsVisible(true);
    // Effect 2 is selected beforehand so that the 0 expected after opening proves a reset and not
    // just a default.
    screen.mixView()->fxButton()->setSelectedFx(2);
    screen.mixButton()->setValue(1);
    screen.onToggleMixView();
    EXPECT_EQ(screen.mixView()->getSelectedFxType(), 0);
    // The scripted studio starts with volume 0.7 and sends of 0.2 and 0.3, so the slider's value
    // tells which of them was read.
    EXPECT_FLOAT_EQ(screen.mixView()->fxSlider()->value(), 0.7f);
    EXPECT_EQ(s.mainScreen->tipPages, std::vector<std::string>{"DrumsMix"});
    screen.arcSliderValueChanged(0.25f);
    EXPECT_FLOAT_EQ(s.studio.volume, 0.25f);

    auto& solo = *screen.mixView()->soloButton();
    // One press is a touch down followed by a touch up. The studio's flag and the segment's status
    // are compared separately, as the two must not drift apart.
    screen.onArcButtonTouchDown(solo);
    screen.onArcButtonTouchUp(solo);
    EXPECT_TRUE(s.studio.solo);
    EXPECT_TRUE(solo.getStatus());
    auto& mute = *screen.mixView()->muteButton();
    screen.onArcButtonTouchDown(mute);
    screen.onArcButtonTouchUp(mute);
    EXPECT_TRUE(s.studio.mute);
    // A second press on the same segment switches it off again, so mute is a toggle.
    screen.onArcButtonTouchDown(mute);
    screen.onArcButtonTouchUp(mute);
    EXPECT_FALSE(s.studio.mute);
    EXPECT_FALSE(mute.getStatus());

    screen.mixButton()->setValue(0);
    screen.onToggleMixView();
    // The list accumulates: the first entry came from opening the mix, and closing it adds the
    // page of the normal view.
    EXPECT_EQ(s.mainScreen->tipPages, (std::vector<std::string>{"DrumsMix", "Drums"}));
}

TEST(DrumScreenCommands, ExportHandsTheFileToTheHostOrSaysItFailed)
{
    ThreeSlots s;
    auto& exportButton = *s.screen->mixView()->exportButton();
    s.screen->onArcButtonTouchDown(exportButton);
    s.screen->onArcButtonTouchUp(exportButton);
    // No time is advanced before this check, so the file is handed over within the touch up
    // itself.
    ASSERT_EQ(s.studio.exported.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(s.studio.exported[0]));
    // Unlike solo and mute, export does not stay lit after its press.
    EXPECT_FALSE(exportButton.getStatus());
    EXPECT_TRUE(s.alerts.Shown().empty());

    std::filesystem::remove_all(s.drums.Documents()); // nowhere to write
    s.screen->onExportDrumSequence();
    // The count is still the 1 from the first export: a failed write must not hand the host a
    // path.
    EXPECT_EQ(s.studio.exported.size(), 1u);
    ASSERT_EQ(s.alerts.Shown().size(), 1u);
    EXPECT_EQ(s.alerts.Shown()[0].message, TWDrumsViewController::kExportFailed);
}

TEST(DrumScreenCommands, APreviewTakesTheTapTempoButtonAndTheInfoUntilItStops)
{
    ThreeSlots s;
    auto& screen = *s.screen;
    const auto holder = screen.tapTempoButton()->superview();
    // The previewed pattern is not in the song, so its name in the info view can come only from
    // the preview.
    screen.onPlayPreview(s.jazz[1]);
    EXPECT_TRUE(screen.isPreviewing());
    EXPECT_FALSE(screen.tapTempoButton()->isButtonEnabled());
    s.host.advance(0.2); // ticks leave the info alone
    EXPECT_EQ(screen.infoView()->patternLabel()->text(), s.jazz[1]->displayName());
    // A null pattern is how a preview is stopped.
    screen.onPlayPreview(nullptr);
    EXPECT_TRUE(screen.tapTempoButton()->isButtonEnabled());
    // The button accepts touches at once, but its holder stays dimmed until the enable delay has
    // passed. The extra 0.01 s below steps just beyond that delay.
    EXPECT_FLOAT_EQ(holder->alpha(), TWDrumsButton::kDisabledAlpha);
    s.host.advance(TWDrumsButton::kEnableDelaySeconds + 0.01);
    EXPECT_FLOAT_EQ(holder->alpha(), 1.0f);
}

TEST(DrumScreenCommands, ATapCountsAndOnlyAFullSecondsHoldOpensThePickerOverTheScreen)
{
    ThreeSlots s;
    auto& screen = *s.screen;
    const auto picker = screen.bpmPicker()->view();
    const UI::Point onTap = screen.tapTempoButton()->convertPointTo(
        {screen.tapTempoButton()->bounds().midX(), screen.tapTempoButton()->bounds().midY()}, &s.host.window());

    // Held for 0.9 s, just short of the full second, so it counts as a tap and leaves the picker
    // closed.
    s.host.tap(onTap, 0.9);
    s.host.advance(0.5);
    EXPECT_EQ(s.studio.taps, 1);
    EXPECT_NE(picker->superview(), screen.base());

    s.host.press(onTap);
    s.host.advance(1.01);
    // The long hold counts as a tap too, and the picker opens while the finger is still down; the
    // release comes later.
    EXPECT_EQ(s.studio.taps, 2);
    EXPECT_EQ(picker->superview(), screen.base());
    // The negative y cancels the base view's own offset. With the base at y 40 the picker gets y
    // -40 and so starts at 0 in the base's parent.
    EXPECT_EQ(picker->frame(), (UI::Rect{0, -screen.base()->frame().origin.y, 330, 535}));
    EXPECT_FALSE(screen.bottomMask()->isHidden());
    s.host.release(onTap);

    screen.didSelectBPM(132.5f);
    EXPECT_FLOAT_EQ(s.model().currentBpm(), 132.5f);
    EXPECT_EQ(s.studio.tempoPropagations, 1);
    EXPECT_EQ(screen.tapTempoButton()->bpmLabel()->text(), "132.5");
    screen.bpmPickerDidClose(*screen.bpmPicker());
    EXPECT_TRUE(screen.bottomMask()->isHidden());

    // While the overlay covers the screen, a touch on the button still taps.
    screen.onDrumMachineStartsRender(&s.model());
    s.host.tap(onTap, 0.05);
    // The three are the 0.9 s tap, the long hold and this one, so neither releasing the hold nor
    // choosing a tempo added a tap.
    EXPECT_EQ(s.studio.taps, 3);
}

} // namespace
