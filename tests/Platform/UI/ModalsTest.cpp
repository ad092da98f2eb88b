/*
 * Puts alerts, action sheets, popovers, the edit menu and callout tips up on a simulated device
 * and checks their layout, drawing and answers. Each test builds a host for a named device,
 * presents something in its window, then presses buttons from code or taps at window points, and
 * reads back indexes, frames, visibility or pixels. Small recording classes note what they are
 * told and when. The menu test works on a shared registry and a shared menu, so it registers its
 * actions before it asks for items and empties the menu's list at the end.
 */
#include "Platform/UI/Modals/ActionSheet.h"
#include "Platform/UI/Modals/CalloutView.h"
#include "Platform/UI/Modals/AlertView.h"
#include "Platform/UI/Modals/MenuController.h"
#include "Platform/UI/Modals/PopoverController.h"
#include "Platform/UI/Views/Renderer.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Control.h"
#include "Platform/UI/Views/Label.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

// Writes down each button index with whether the panel was still up when told.
class Answers : public ModalPanelDelegate {
public:
    std::vector<std::pair<int, bool>> clicked;
    void clickedButtonAtIndex(ModalPanel& panel, int index) override { clicked.push_back({index, panel.isVisible()}); }
};

// Counts the touches that reach it, which shows whether a panel above let a tap through.
class Taps : public Control {
public:
    int downs = 0;
    void touchesBegan(const Touches& t) override
    {
        // The touch still goes on to Control, so counting does not replace the control's own
        // handling.
        ++downs;
        Control::touchesBegan(t);
    }
};

// Refuses to be dismissed until a test sets answer, and counts questions apart from dismissals, so
// a refused tap shows as asked going up while dismissed stays.
class PopoverAnswers : public PopoverControllerDelegate {
public:
    bool answer = false;
    int asked = 0, dismissed = 0;
    // The comma raises the count first and then yields answer, so refusals are counted too.
    bool popoverControllerShouldDismissPopover(PopoverController&) override { return ++asked, answer; }
    void popoverControllerDidDismissPopover(PopoverController&) override { ++dismissed; }
};

// A view controller that offers copy and one action of its own.
class Editor : public ViewController {
public:
    // The menu test registers copy: and transpose: under this same name, so the strings must
    // change together.
    std::string className() const override { return "ModalsTestEditor"; }
    bool canBecomeFirstResponder() const override { return true; }
    int copies = 0;
    void copyIt(Control*) { ++copies; }
    // Being registered is enough for this one: the test looks for it in the menu's list and does
    // not run it.
    void transpose(Control*) {}
};

} // namespace

// A message longer than the box breaks into lines that each fit, every word kept in order,
// and the box grows to hold them above its buttons.
TEST(AlertView, ALongMessageBreaksIntoLinesThatFitTheBox)
{
    TestSupport::UI::Host host("phone");
    const std::string message =
        "The audio device cannot open: JACK: no output device found. Tonewell runs without sound.";
    // With no title, the labels lying directly in the box have to be the message's lines alone,
    // since their joined text is compared with the whole message.
    auto alert = AlertView::make("", message, "Done", {});
    alert->show(host.window());
    // The labels' frames are later compared with the button's frame, which works because both are
    // measured inside this box.
    const View& box = *alert->subviews().front();
    std::string words;
    float lowest = 0;
    int lines = 0;
    for (const auto& view : box.subviews())
        if (const auto* label = dynamic_cast<const Label*>(view.get())) {
            ++lines;
            EXPECT_LE(label->font().widthOf(label->text()), label->bounds().width()) << label->text();
            // Lines are joined by a single space, so a word that was lost, split or moved makes
            // the result differ from the message.
            words += (words.empty() ? "" : " ") + label->text();
            lowest = std::max(lowest, label->frame().maxY());
        }
    // A message that fitted on one line would leave the breaking untested.
    EXPECT_GT(lines, 1);
    EXPECT_EQ(words, message);
    EXPECT_LE(lowest, alert->buttonAtIndex(0)->frame().minY()) << "the text stands above the button";
}

// An alert numbers cancel as 0 and the others after it in order, so with Save and Save As the
// second other button is index 2.
TEST(AlertView, TheChosenIndexComesFromAButtonPressOrATapAfterTheAlertIsGone)
{
    const struct {
        const char* what;
        int index;
        bool byTap;
    } cases[] = {
        {"second other by the hook", 2, false}, {"second other by a tap", 2, true}, {"cancel by a tap", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::UI::Host host("pad");
        host.setRoot(std::make_shared<ViewController>());
        auto alert = AlertView::make("Save", "Save the preset?", "Cancel", {"Save", "Save As"});
        auto answers = std::make_shared<Answers>();
        alert->setDelegate(answers);
        // No button has this index, so a callback that never ran cannot pass for cancel, which is
        // 0.
        int called = -1;
        alert->setClicked([&](int i) { called = i; });
        alert->show(host.window());
        ASSERT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->numberOfButtons(), 3);
        EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), "Cancel");
        // Stacked, cancel at the bottom.
        EXPECT_LT(alert->buttonAtIndex(2)->frame().origin.y, alert->buttonAtIndex(0)->frame().origin.y);
        if (c.byTap) {
            // The middle is taken in the button's own bounds, and converting it to a null view
            // gives window coordinates, which is what the host's tap takes.
            const auto button = alert->buttonAtIndex(c.index);
            host.tap(button->convertPointTo({button->bounds().midX(), button->bounds().midY()}, nullptr));
        } else {
            alert->pressButton(c.index);
        }
        // Exactly one entry, holding false: the delegate hears once, and by then the panel no
        // longer counts as visible.
        EXPECT_EQ(answers->clicked, (std::vector<std::pair<int, bool>>{{c.index, false}}));
        EXPECT_EQ(called, c.index);
        EXPECT_FALSE(alert->isVisible());
    }
}

TEST(AlertView, AnAlertBlocksTouchesBeneathItAndTwoButtonsSitSideBySide)
{
    TestSupport::UI::Host host("phone");
    host.setRoot(std::make_shared<ViewController>());
    auto beneath = std::make_shared<Taps>();
    // Both taps below, at 160, 50, fall in the middle of this strip.
    beneath->setFrame(Rect(0, 0, 320, 100));
    host.window().rootViewController()->view()->addSubview(beneath);
    auto alert = AlertView::make("Import", "Import successful.", "Done", {"Open"});
    alert->show(host.window());
    host.tap({160, 50});
    EXPECT_EQ(beneath->downs, 0);
    // Two buttons share one row with cancel on the left, where the three of the test before were
    // stacked.
    EXPECT_EQ(alert->buttonAtIndex(0)->frame().origin.y, alert->buttonAtIndex(1)->frame().origin.y);
    EXPECT_LT(alert->buttonAtIndex(0)->frame().origin.x, alert->buttonAtIndex(1)->frame().origin.x);
    alert->pressButton(0);
    // The same point is tapped again once the alert has gone. The count of 1 shows that the
    // earlier 0 was the alert's doing and not a misplaced control.
    host.tap({160, 50});
    EXPECT_EQ(beneath->downs, 1);
}

TEST(ActionSheet, CancelComesLastInIndexAndOnScreen)
{
    TestSupport::UI::Host host("phone");
    host.setRoot(std::make_shared<ViewController>());
    auto sheet = ActionSheet::make("Share", "Cancel", {"E-mail", "Upload"});
    sheet->show(host.window());
    // Unlike in an alert, cancel is numbered after the others here: E-mail is 0, Upload is 1 and
    // cancel is 2.
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), "Cancel");
    EXPECT_GT(sheet->buttonAtIndex(2)->frame().origin.y, sheet->buttonAtIndex(1)->frame().origin.y);
    const Rect box = sheet->buttonAtIndex(2)->superview()->frame();
    // The phone's screen is 568 points high, so the box ends exactly at its bottom edge.
    EXPECT_EQ(box.maxY(), 568);
    int chosen = -1;
    sheet->setClicked([&](int i) { chosen = i; });
    sheet->pressButton(2);
    EXPECT_EQ(chosen, 2);
}

TEST(ActionSheet, FromARectangleOnATabletItStandsBesideItAndAnOutsideTapAnswersCancel)
{
    TestSupport::UI::Host host("pad");
    host.setRoot(std::make_shared<ViewController>());
    auto root = host.window().rootViewController()->view();
    auto sheet = ActionSheet::make("Share", "Cancel", {"E-mail", "Upload"});
    int chosen = -1;
    sheet->setClicked([&](int i) { chosen = i; });
    sheet->showFromRect(Rect(900, 40, 60, 30), *root);
    // The box's right edge stands 13 points left of the rectangle, so x is 900 - 13 - 320 = 567.
    // Its height is 132 for three rows plus 34, or 166. Centred on the rectangle's middle at y 55
    // it would start at 55 - 83 = -28, so its top is held at 10.
    const Rect box = sheet->buttonAtIndex(0)->superview()->frame();
    // To the left of the rectangle, where the room is, kept inside the top margin.
    EXPECT_EQ(box, Rect(900 - 13 - 320, 10, 320, 3 * 44 + 12 + 22));
    // The tablet's root is turned inside its window, so a point worked out in the root's
    // coordinates has to be converted before it is tapped. Half a row up from the box's lower edge
    // lies the bottom button.
    host.tap(root->convertPointTo({box.midX(), box.maxY() - 22}, nullptr));
    EXPECT_EQ(chosen, 2) << "the bottom button is cancel";
    // Cleared so that the second answer cannot be mistaken for the one just given.
    chosen = -1;
    sheet->showFromRect(Rect(900, 40, 60, 30), *root);
    host.advance(1);
    // Well outside the box, which spans x 567 to 887 and y 10 to 176.
    host.tap(root->convertPointTo({100, 600}, nullptr));
    EXPECT_EQ(chosen, 2);
    EXPECT_FALSE(sheet->isVisible());
}

TEST(PopoverController, AnOutsideTapAsksTheDelegateAndDismissingFromCodeTellsNothing)
{
    TestSupport::UI::Host host("pad");
    host.setRoot(std::make_shared<ViewController>());
    auto content = std::make_shared<ViewController>();
    content->setPreferredContentSize({300, 200});
    auto popover = PopoverController::make(content);
    auto answers = std::make_shared<PopoverAnswers>();
    popover->setDelegate(answers);
    auto root = host.window().rootViewController()->view();
    popover->presentFromRect(Rect(500, 100, 40, 40), *root, kPopoverArrowAny, false);
    ASSERT_TRUE(popover->isPopoverVisible());
    // An arrow pointing up means the box hangs below its rectangle: x is 520 - 150 = 370, centred
    // on the rectangle, and y is 140 + 13 = 153.
    EXPECT_EQ(popover->arrowDirection(), kPopoverArrowUp);
    EXPECT_EQ(popover->frame(), Rect(370, 153, 300, 200));

    const Point outside = root->convertPointTo({900, 700}, nullptr);
    // The box covers x 370 to 670 and y 153 to 353, so this point is in it and the one above is
    // not.
    const Point inside = root->convertPointTo({500, 250}, nullptr);
    host.tap(inside);
    EXPECT_EQ(answers->asked, 0);
    // The delegate still answers false, so this tap is asked about but the popover stays.
    host.tap(outside);
    EXPECT_EQ(answers->asked, 1);
    EXPECT_TRUE(popover->isPopoverVisible());
    answers->answer = true;
    host.advance(1);
    host.tap(outside);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(answers->dismissed, 1);

    // Shown a second time and dismissed from code, so the counts must stay at the 2 and 1 that the
    // taps left.
    popover->presentFromRect(Rect(500, 100, 40, 40), *root, kPopoverArrowAny, false);
    popover->dismiss(false);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(answers->asked, 2);
    EXPECT_EQ(answers->dismissed, 1);
}

TEST(PopoverController, ItShowsFromAZeroRectangleAndHonoursASinglePermittedArrowInsideTheMargins)
{
    // The box stands 13 points from the rectangle, opposite to where its arrow points, and is then
    // kept 10 points inside the interface. With only left allowed at x 1000, it would start at
    // 1010 + 13 = 1023, so it is moved back to 1024 - 10 - 300 = 714, over the rectangle. In the
    // last case the left side has 900 points of room, so x is 900 - 13 - 300 = 587 and the arrow
    // points right.
    const struct {
        const char* what;
        Rect from;
        // A set of directions joined with |, while arrow below is the single one expected to be
        // chosen from it.
        unsigned permitted;
        unsigned arrow;
        Rect frame;
    } cases[] = {
        {"zero rectangle", Rect(), kPopoverArrowAny, kPopoverArrowLeft, Rect(13, 10, 300, 200)},
        {"only left, near the right edge", Rect(1000, 300, 10, 10), kPopoverArrowLeft, kPopoverArrowLeft,
         Rect(714, 205, 300, 200)},
        {"only down, near the top", Rect(500, 5, 10, 10), kPopoverArrowDown, kPopoverArrowDown,
         Rect(355, 10, 300, 200)},
        {"most room on the left", Rect(900, 380, 10, 10), kPopoverArrowLeft | kPopoverArrowRight, kPopoverArrowRight,
         Rect(587, 285, 300, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::UI::Host host("pad");
        host.setRoot(std::make_shared<ViewController>());
        auto content = std::make_shared<ViewController>();
        content->setPreferredContentSize({300, 200});
        auto popover = PopoverController::make(content);
        popover->presentFromRect(c.from, *host.window().rootViewController()->view(), c.permitted, false);
        EXPECT_TRUE(popover->isPopoverVisible());
        EXPECT_EQ(popover->arrowDirection(), c.arrow);
        EXPECT_EQ(popover->frame(), c.frame);
        EXPECT_TRUE(content->view()->window());
    }
}

TEST(PopoverController, ABackgroundColourFillsTheBoxUnderTheContent)
{
    TestSupport::UI::Host host("pad");
    host.setRoot(std::make_shared<ViewController>());
    auto content = std::make_shared<ViewController>();
    content->setPreferredContentSize({300, 200});
    auto popover = PopoverController::make(content);
    // Alpha 0.8 is 204 of 255, and a premultiplied channel of one third white is 204 / 3 = 68.
    const Color grey = Color::white(1.0f / 3, 0.8f);
    popover->setBackgroundColor(grey);
    popover->presentFromRect(Rect(500, 100, 40, 40), *host.window().rootViewController()->view(), kPopoverArrowAny,
                             false);
    const auto layer = content->view()->superview();
    ASSERT_TRUE(layer);
    // At scale 1 a point is a pixel, so the popover's frame can be used directly to pick places in
    // the picture.
    const Image drawn = Renderer::snapshot(*layer, 1.0f);
    const Rect box = popover->frame();
    const auto at = [&](float x, float y) { return drawn.pixelAt(static_cast<int>(x), static_cast<int>(y)); };
    const Pixel inside = at(box.midX(), box.midY());
    EXPECT_NEAR(inside.a, 0.8 * 255, 1);
    EXPECT_NEAR(inside.r, 0.8 * 255 / 3, 1); // premultiplied
    // The arrow is on the top edge here, so just beyond the left and right sides nothing may be
    // filled.
    EXPECT_EQ(at(box.minX() - 3, box.midY()).a, 0);
    EXPECT_EQ(at(box.maxX() + 3, box.midY()).a, 0);

    popover->setBackgroundColor(std::nullopt); // while shown: the box goes clear
    // The layer is drawn afresh, since the earlier picture still holds the grey box.
    EXPECT_EQ(Renderer::snapshot(*layer, 1.0f).pixelAt(static_cast<int>(box.midX()), static_cast<int>(box.midY())).a,
              0);
    EXPECT_EQ(popover->backgroundColor(), std::nullopt);
}

TEST(MenuController, TheEditMenuListsExactlyWhatTheFirstResponderAllows)
{
    auto& registry = ClassRegistry::shared();
    registry.addAction<Editor>("ModalsTestEditor", "copy:", &Editor::copyIt);
    registry.addAction<Editor>("ModalsTestEditor", "transpose:", &Editor::transpose);
    TestSupport::UI::Host host("pad");
    auto editor = std::make_shared<Editor>();
    host.setRoot(editor);
    ASSERT_TRUE(editor->becomeFirstResponder());
    auto& menu = MenuController::shared();
    // Nothing registers invert: for the editor, so it must drop out of the list. Copy is not set
    // here and yet is expected first, as an item the menu offers by itself.
    menu.setMenuItems({{"Transpose", "transpose:"}, {"Invert", "invert:"}});
    menu.setTargetRect(Rect(200, 200, 100, 30), editor->view());
    EXPECT_EQ(menu.visibleItems(), (std::vector<MenuItem>{{"Copy", "copy:"}, {"Transpose", "transpose:"}}));
    menu.setMenuVisible(true);
    ASSERT_TRUE(menu.isMenuVisible());
    menu.performItem({"Copy", "copy:"});
    EXPECT_EQ(editor->copies, 1);
    EXPECT_FALSE(menu.isMenuVisible());
    // The menu is shared and outlives this test, so its items are taken out again for whatever
    // uses it next.
    menu.setMenuItems({});
}

// The pointer is drawn: a triangle of the bubble's colour from the bubble to its point,
// narrowing as it goes, with the interface showing beside it.
TEST(CalloutView, ThePointerIsDrawnFromTheBubbleToItsPoint)
{
    for (const bool below : {false, true}) {
        SCOPED_TRACE(below ? "bubble below" : "bubble above");
        TestSupport::UI::Host host("phone");
        host.setRoot(std::make_shared<ViewController>());
        auto root = host.window().rootViewController()->view();
        // A black page makes a pixel beside the pointer exactly black, with no tolerance needed.
        root->setBackgroundColor(Color::white(0));
        auto tip = CalloutView::make("Tap to tune");
        CalloutView::Style style;
        style.background = Color::rgba(1, 0, 0);
        style.pointerSize = 10;
        tip->setStyle(style);
        // A rectangle starting at y 20 leaves no room above, which forces the bubble below; one at
        // y 300 leaves plenty.
        tip->presentFromRect(below ? Rect(100, 20, 40, 40) : Rect(100, 300, 40, 40), *root);
        // The places sampled below depend on this direction, so the test stops here if it is
        // wrong.
        ASSERT_EQ(tip->pointsDown(), !below);
        const Image picture = host.render();
        // The picture may have more pixels than the interface has points, so each point is
        // multiplied by this before it is read.
        const float scale = static_cast<float>(picture.pixelWidth()) / root->bounds().size.width;
        const auto at = [&](Point p) { return picture.pixelAt(int(p.x * scale), int(p.y * scale)); };
        const Point point = tip->convertPointTo(tip->pointerTip(), nullptr);
        // Y grows downwards, so a bubble below its point is reached by adding.
        const float towardBubble = below ? 1 : -1;
        const Pixel red{255, 0, 0, 255}, black{0, 0, 0, 255};
        EXPECT_EQ(at({point.x, point.y + towardBubble * 3}), red) << "near its point";
        EXPECT_EQ(at({point.x + 8, point.y + towardBubble * 3}), black) << "beside its point";
        // The pair of side samples shows the widening: 3 points from its tip the triangle does not
        // reach 8 to the side, while at 9 of its 10 points it does reach 5.
        EXPECT_EQ(at({point.x + 5, point.y + towardBubble * 9}), red) << "near the bubble it is wide";
    }
}

TEST(CalloutView, ATipPointsAtItsRectangleInsideTheMarginsAndATapTakesItAway)
{
    const struct {
        const char* what;
        Rect at;
        bool pointsDown;
    } cases[] = {{"room above", Rect(100, 300, 40, 40), true}, {"at the top", Rect(0, 0, 40, 20), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::UI::Host host("phone");
        host.setRoot(std::make_shared<ViewController>());
        auto root = host.window().rootViewController()->view();
        auto tip = CalloutView::make("Tap to tune");
        int dismissed = 0;
        tip->setDismissed([&] { ++dismissed; });
        tip->presentFromRect(c.at, *root);
        ASSERT_TRUE(tip->isShown());
        EXPECT_EQ(tip->pointsDown(), c.pointsDown);
        const Rect f = tip->frame();
        EXPECT_GE(f.minX(), 10);
        EXPECT_GE(f.minY(), 10);
        EXPECT_TRUE(c.pointsDown ? f.maxY() <= c.at.minY() : f.minY() >= c.at.maxY());
        // The pointer's point touches the rectangle's edge facing the bubble, over it (over its
        // middle where the margins leave the bubble room).
        const Point tipPoint = tip->convertPointTo(tip->pointerTip(), nullptr);
        EXPECT_NEAR(tipPoint.y, c.pointsDown ? c.at.minY() : c.at.maxY(), 0.01f);
        EXPECT_GE(tipPoint.x, c.at.minX());
        EXPECT_LE(tipPoint.x, c.at.maxX());
        // The second rectangle touches the left edge, where the margin can keep the pointer off
        // its middle, so the exact x is asked only where the bubble has room.
        if (c.pointsDown) {
            EXPECT_NEAR(tipPoint.x, c.at.midX(), 0.01f);
        }
        EXPECT_FALSE(tip->convertRectTo(tip->bubble(), nullptr).intersects(c.at)) << "the bubble covers its rectangle";
        // Touches beside the tip still reach the interface.
        EXPECT_EQ(host.window().hitTest({300, 550}), root);
        host.tap({f.midX(), f.midY()});
        EXPECT_FALSE(tip->isShown());
        EXPECT_EQ(dismissed, 1);
    }
}
