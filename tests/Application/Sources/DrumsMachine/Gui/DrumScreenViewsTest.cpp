/*
 * Exercises the smaller views around the drum strip one at a time, mostly with recording fakes in
 * place of the drum screen. Touches, drags and time go through the headless host, whose clock
 * moves only when a test advances it, so delays can be checked just before and just after they run
 * out. The eraser, message and snare tests share a scene that sets the information panel beside
 * the strip. The others build the view they need on the plain strip scene and read what its
 * delegate or controller was told.
 */
#include "Application/Sources/DrumsMachine/Gui/MagicSnare.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsInfoView.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsModalProgressView.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsPreviewManager.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsSwipeView.h"
#include "DrumStripScene.h"
#include "Platform/UI/Views/Button.h"

#include <gtest/gtest.h>

using namespace DrumScreenTest;
using UI::Rect;

namespace {

struct EraseQuestions : TWDrumsEraserDelegate {
    void onEraseCommandSent() override { ++asked; }
    int asked = 0;
};

struct Taps : TWDrumsModalProgressViewDelegate {
    void modalProgressViewTouched() override { ++count; }
    int count = 0;
};

// The information panel beside the strip, as the eraser's surface.
struct PanelScene : DrumStripScene {
    // The panel covers x 400 to 550 and y 100 to 220, well clear of the strip, which ends at x 300
    // and y 70. A point can therefore be over one without touching the other.
    std::shared_ptr<TWDrumsInfoView> info = TWDrumsInfoView::make(Rect(400, 100, 150, 120), true);
    std::shared_ptr<EraseQuestions> questions = std::make_shared<EraseQuestions>();
    PanelScene()
    {
        host.window().addSubview(info);
        info->setDelegate(questions);
        song({four, two});
    }
    // Stands for one move of a drag. Asking for the overlap is more than a query: it also starts,
    // continues or breaks off the eraser's wait, so the tests call it once for every step of the
    // finger.
    DragIndex hold(const std::shared_ptr<DraggableSurface>& copy, UI::Point centre)
    {
        copy->setFrame(Rect(centre.x - 10, centre.y - 10, 20, 20));
        return info->onOverlappingIndexForItem(*copy);
    }
};

} // namespace

TEST(DrumEraser, ASlotHeldOverThePanelForASecondAsksOnceAndAPatternNeverArmsIt)
{
    PanelScene s;
    auto copy = s.copyAt(s.strip->items()[0], {30, 40});
    const UI::Point over{470, 160}, away{200, 300};

    EXPECT_EQ(s.hold(copy, over), DragIndex::indexWithPosition(0, kDragModeInsert));
    // 0.9 s is short of the full second, and moving away cancels the wait: two more seconds pass
    // without a question. A wait that merely paused would have run out.
    s.host.advance(0.9);
    EXPECT_EQ(s.hold(copy, away), DragIndex::indexWithPosition(-1, kDragModeNone));
    s.host.advance(2);
    EXPECT_EQ(s.questions->asked, 0);

    s.hold(copy, over);
    s.host.advance(0.5);
    s.hold(copy, {480, 170}); // still over it: the wait goes on
    // 0.5 s and 0.51 s make 1.01 s since the copy came over the panel. Had the small move
    // restarted the wait, only 0.51 s would have counted and nothing would have been asked.
    s.host.advance(0.51);
    EXPECT_EQ(s.questions->asked, 1);
    s.hold(copy, over);
    s.host.advance(3);
    EXPECT_EQ(s.questions->asked, 1) << "once per stay";
    // The drop is accepted even without an item and ends the stay, leaving the panel inactive and
    // ready for the next copy.
    EXPECT_TRUE(s.info->onDropItem(nullptr, 0));
    EXPECT_FALSE(s.info->isActive());

    // A fill marker is deletable too; a pattern of the rotary is not.
    s.drums.machine->sequenceSetFillIn(0, s.one);
    s.settle();
    // The slot view learns of the fill from the model's list, so the work queue must settle and
    // the strip be synced before the marker can be copied.
    s.strip->syncToEngineItems(s.drums.machine->sequenceList());
    auto marker = s.copyAt(s.slot(0).fillIn(), over);
    s.hold(marker, over);
    EXPECT_TRUE(s.info->isArmed());
    // The marker has just armed the eraser. Without this reset its wait would go on into the
    // pattern's two seconds and could raise the count that must stay at 1.
    s.info->resetEraser();
    auto pattern = s.copyAt(s.carrier(s.four), over);
    EXPECT_EQ(s.hold(pattern, over), DragIndex::indexWithPosition(-1, kDragModeNone));
    s.host.advance(2);
    EXPECT_EQ(s.questions->asked, 1);
    EXPECT_EQ(s.info->onGetSelectedItemIndex(), -1);
}

TEST(DrumInfoPanel, AMessageReplacesThePatternInformationUntilItIsCleared)
{
    PanelScene s;
    s.info->updateInfo(s.four, 1, 1);
    EXPECT_EQ(s.info->styleLabel()->text(), "Rock");
    EXPECT_EQ(s.info->subStyleLabel()->text(), "Rock A Straight");
    EXPECT_EQ(s.info->patternLabel()->text(), s.four->displayName());

    s.info->displayMessage("Rendering");
    EXPECT_TRUE(s.info->patternLabel()->isHidden());
    EXPECT_FLOAT_EQ(s.info->messageView()->alpha(), 1);
    // Arrives while a message is up: the labels must stay hidden, and a null file must not wipe
    // the texts that return when the message goes.
    s.info->updateInfo(nullptr, 2, 3);
    EXPECT_TRUE(s.info->styleLabel()->isHidden());
    EXPECT_EQ(s.info->styleLabel()->text(), "Rock") << "no file: the texts stay";

    // An empty text is the way to end a message; the labels come back with what they held before.
    s.info->displayMessage("");
    EXPECT_FALSE(s.info->patternLabel()->isHidden());
    EXPECT_FALSE(s.info->messageView()->isDisplayingMessage());
    EXPECT_FLOAT_EQ(s.info->messageView()->alpha(), 0);
}

TEST(DrumProgressOverlay, TheVeilTakesEveryTouchButPassesTempoTapsOn)
{
    DrumStripScene s;
    auto taps = std::make_shared<Taps>();
    auto underneath = UI::Button::make(Rect(100, 100, 60, 40));
    s.host.window().addSubview(underneath);
    auto tempo = UI::Button::make(Rect(300, 400, 80, 40));
    s.host.window().addSubview(tempo);
    auto overlay = TWDrumsModalProgressView::make(s.host.window().bounds());
    overlay->setTapTempoButton(tempo);
    overlay->setDelegate(taps);
    // Added last, so it lies above both buttons. It knows the tempo button only through the
    // setter, which is how it tells a tap there from a touch on any other place.
    s.host.window().addSubview(overlay);

    overlay->showMessage("Rendering drums");
    EXPECT_EQ(overlay->backgroundColor(), UI::Color::white(0, 0.7f));
    EXPECT_FALSE(overlay->opaqueBackground()->isHidden());
    EXPECT_EQ(overlay->messageLabel()->text(), "Rendering drums");
    s.host.render("drum_progress_overlay");

    s.host.press({130, 120});
    EXPECT_FALSE(underneath->isHighlighted()) << "the veil takes the touch";
    s.host.release({130, 120});
    EXPECT_EQ(taps->count, 0);
    // The point lies inside the tempo button, which covers x 300 to 380 and y 400 to 440. The
    // delegate is told, and the button below lights up as if nothing covered it.
    s.host.press({340, 420});
    EXPECT_EQ(taps->count, 1);
    EXPECT_TRUE(tempo->isHighlighted());
    s.host.release({340, 420});
    EXPECT_FALSE(tempo->isHighlighted());

    overlay->clear();
    EXPECT_EQ(overlay->superview(), nullptr);
    EXPECT_TRUE(overlay->opaqueBackground()->isHidden());
}

// The fake controller records each file it is asked to play, with null standing for a stop, so the
// expected lists show order and number as well as content.
TEST(DrumPreviews, APressPreviewsAfterAPauseAndAnotherPressOrTheSwitchesChangeWhatPlays)
{
    DrumStripScene s;
    auto controller = std::make_shared<TestSupport::UI::FakeDrumsViewController>();
    auto rotary = std::make_shared<TestSupport::UI::FakePreviewClient>();
    auto page = std::make_shared<TestSupport::UI::FakePreviewClient>();
    TWDrumsPreviewManager previews;
    previews.setController(controller);
    previews.setRotaryController(rotary);
    previews.setListController(page);
    using Played = std::vector<DrumMachineFile::Ptr>;

    EXPECT_TRUE(previews.onStartPreview(s.four));
    s.host.advance(0.2);
    EXPECT_TRUE(previews.onStartPreview(s.two));
    // By now 0.49 s have passed since the first press, more than its 0.3 s pause, and still
    // nothing has played: the second press replaced the first and started a pause of its own.
    s.host.advance(0.29);
    EXPECT_TRUE(controller->previews.empty());
    s.host.advance(0.02);
    EXPECT_EQ(controller->previews, Played{s.two}) << "only the second, 0.3 s after its press";
    EXPECT_TRUE(previews.isPreviewingFile(s.two));

    // A press on the pattern that is playing means stop. It returns false, as no preview was
    // started, and takes effect without the pause.
    EXPECT_FALSE(previews.onStartPreview(s.two));
    EXPECT_EQ(controller->previews, (Played{s.two, nullptr})) << "the playing one stops at once";
    EXPECT_EQ(previews.currentPreview(), nullptr);

    // Forbidding or switching off within the pause: that pattern never plays.
    controller->previews.clear();
    previews.onStartPreview(s.four);
    s.host.advance(0.1);
    previews.setPreviewAllowed(false);
    EXPECT_FALSE(previews.onStartPreview(s.one));
    s.host.advance(1);
    // The single null is the stop sent when previews were forbidden. Neither the waiting pattern
    // nor the one refused afterwards appears, although a whole second has gone by.
    EXPECT_EQ(controller->previews, Played{nullptr});
    EXPECT_EQ(rotary->active, std::vector<bool>{false});
    EXPECT_EQ(page->active, std::vector<bool>{false});
    previews.setPreviewAllowed(true);
    controller->previews.clear();
    previews.onStartPreview(s.four);
    s.host.advance(0.1);
    previews.onTogglePreviewMode();
    s.host.advance(1);
    EXPECT_EQ(controller->previews, Played{nullptr});
    EXPECT_FALSE(previews.onGetTWDrumsFilePreviewEnabled());

    // While the drum machine plays the switch stays off.
    controller->playing = true;
    previews.onSetTWDrumsFilePreviewEnabled(true);
    EXPECT_FALSE(previews.isPreviewEnabled());
    // The refused request leaves no true in the list, so the rotary's switch agrees with the
    // manager and stays off.
    EXPECT_EQ(rotary->status, (std::vector<bool>{false, false}));
    controller->playing = false;
    previews.onSetTWDrumsFilePreviewEnabled(true);
    EXPECT_TRUE(previews.isPreviewEnabled());
    controller->previews.clear();
    // This call skips the pause: the controller has the file at once, without the clock being
    // advanced.
    previews.onPreviewTWDrumsFile(s.one);
    EXPECT_EQ(controller->previews, Played{s.one});
}

TEST(DrumSteppers, SwipesStepThroughTheLevelsWrappingAtBothEnds)
{
    DrumStripScene s;
    auto rotary = std::make_shared<TestSupport::UI::FakeSwipeTarget>();
    rotary->files->styles = {s.drums.root->childs()};
    auto styles = TWDrumsSwipeView::make<StyleSwipeView>(Rect(100, 300, 200, 40));
    styles->setController(rotary);
    s.host.window().addSubview(styles);
    const int n = static_cast<int>(rotary->files->styles.size());
    ASSERT_GE(n, 1);

    // Starting at the last style makes the left swipe step past the end to 0, and the right swipe
    // then step back past the start to n - 1. Written with n, the expectations hold for a library
    // of any size, even a single style.
    styles->setIndex(n - 1);
    s.host.drag({280, 320}, {120, 320}, 0.2);
    EXPECT_EQ(rotary->categories, std::vector<int>{0}) << "a left swipe at the last style";
    s.host.advance(1);
    s.host.drag({120, 320}, {280, 320}, 0.2);
    EXPECT_EQ(rotary->categories, (std::vector<int>{0, n - 1}));

    auto substyles = TWDrumsSwipeView::make<SubstyleSwipeView>(Rect(100, 400, 200, 40));
    substyles->setController(rotary);
    substyles->onNext(nullptr);
    substyles->onPrevious(nullptr);
    substyles->onPrevious(nullptr);
    // With no substyles, next still wraps to 0, and previous gives the count less one, which is -1
    // here. The controller therefore has to accept an index that names nothing.
    EXPECT_EQ(rotary->subcategories, (std::vector<int>{0, -1, -1})) << "an empty level";
}

TEST(DrumSnare, TheSnareRunsItsStripThreeTimesAndThePanelFadesBackIn)
{
    PanelScene s;
    auto snare = MagicSnare::make(Rect(400, 250, 60, 60), true);
    // The pointer handed over shares ownership with the scene's panel, so the panel itself is the
    // delegate that hides its labels and brings them back.
    snare->setDelegate(std::shared_ptr<MagicSnareDelegate>(s.info, s.info.get()));
    s.host.window().addSubview(snare);
    EXPECT_FALSE(snare->isUserInteractionEnabled());

    const double start = s.host.clock().now();
    snare->startAnimation();
    EXPECT_FLOAT_EQ(s.info->patternLabel()->alpha(), 0);
    EXPECT_TRUE(s.info->beatHilite()->isHidden());
    std::vector<int> shown;
    // Steps shorter than a refresh, so each sees at most one tick.
    for (int step = 0; step < 400 && snare->isAnimating(); ++step) {
        const int before = snare->animationFrame();
        s.host.advance(1.0 / 240);
        if (snare->animationFrame() != before)
            shown.push_back(static_cast<int>(snare->value()));
    }
    // Sixty frames over a strip of 20 pictures: 1 to 19 and then 0, three times over. The run ends
    // on 60 % 20 = 0, the picture it started from.
    std::vector<int> expected;
    for (int frame = 1; frame <= 60; ++frame)
        expected.push_back(frame % 20);
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(snare->isAnimating());
    EXPECT_NEAR(s.host.clock().now() - start, 60 * MagicSnare::kFrameSeconds, 0.02);

    // The labels come back over 0.1 s.
    EXPECT_FLOAT_EQ(s.info->patternLabel()->alpha(), 1);
    s.host.advance(0.05);
    EXPECT_GT(s.info->patternLabel()->presentedAlpha(), 0);
    EXPECT_LT(s.info->patternLabel()->presentedAlpha(), 1);
    s.host.advance(0.06);
    EXPECT_FLOAT_EQ(s.info->patternLabel()->presentedAlpha(), 1);
    EXPECT_FALSE(s.info->beatHilite()->isHidden());
}
