/*
 * A keyboard helper listens for show and hide notices and moves or shrinks the view bound to it,
 * then puts the view back. The tests post the notices by hand on their own notification center and
 * step the host's clock to see when the handlers run. The view's frame changes as soon as a notice
 * is posted, while the shown and hidden handlers wait for the animation to end. Binding, offset
 * and handlers are set before the first notice.
 */
#include "MTK/Nxux/Widgets/UXKeyboard.h"
#include "Platform/UI/Views/KeyboardNotice.h"
#include "Platform/UI/Views/Window.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

struct Heard {
    int shown = 0, hidden = 0;
    void onShown() { ++shown; }
    void onHidden() { ++hidden; }
};

} // namespace

TEST(UXKeyboard, TheBoundViewMakesRoomForTheKeyboardAndComesBackWhenItGoes)
{
    const struct {
        const char* what;
        const char* model;
        std::optional<InterfaceOrientation> turn;
        // True binds the view's origin, so the view rises and keeps its size; false binds its
        // height, so it gets shorter and its top stays put.
        bool move;
        Rect keyboard; // the end frame, in window coordinates
        Rect frameWhileShown;
    } cases[] = {
        // 216 + 10: the centre rises by 226.
        {"portrait move", "phone", InterfaceOrientation::Portrait, true, {0, 264, 320, 216}, {10, 20 - 226, 300, 400}},
        {"portrait shrink keeps the top-left corner",
         "phone",
         InterfaceOrientation::Portrait,
         false,
         {0, 264, 320, 216},
         {10, 20, 300, 400 - 226}},
        // Turned, the keyboard's extent is its frame's width on the portrait screen.
        {"landscape tablet",
         "pad",
         InterfaceOrientation::LandscapeLeft,
         true,
         {416, 0, 352, 1024},
         {10, 20 - 362, 300, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own center, so no listener carries over to the next one. It is
        // declared before the host and the keyboard, which both use it, and is therefore destroyed
        // after them.
        Platform::NotificationCenter notices;
        TestSupport::UI::Host host(c.model, &notices);
        // The window turns only if it is not already held that way; the short advance that follows
        // runs before the view is placed.
        if (c.turn && host.window().orientation() != *c.turn)
            host.window().rotateTo(*c.turn, 0);
        host.advance(0.1);
        auto view = View::make({10, 20, 300, 400});
        host.window().addSubview(view);
        Heard heard;
        UXKeyboard keyboard(notices);
        c.move ? keyboard.bindToViewOrigin(view) : keyboard.bindToViewHeight(view);
        // The offset is added to the keyboard's extent. In the landscape case 352 + 10 lifts the
        // view by 362.
        keyboard.setAdjustOffset(10);
        keyboard.addShowingHiddenNotifications(NXTargetAction::make(&heard, &Heard::onShown),
                                               NXTargetAction::make(&heard, &Heard::onHidden));

        notices.Post(Window::kKeyboardWillShowNotice, nullptr, KeyboardNotice{{}, c.keyboard, 0.25});
        EXPECT_TRUE(keyboard.isShowing());
        EXPECT_EQ(view->frame(), c.frameWhileShown); // the model moves at once, the picture in 0.25 s
        EXPECT_DOUBLE_EQ(keyboard.animationDurationAfterOpening(), 0.25);
        // The two steps stop at 0.24 and 0.26 seconds, just before and just after the 0.25 of the
        // notice, which pins the call to the end of the animation.
        host.advance(0.24);
        EXPECT_EQ(heard.shown, 0);
        host.advance(0.02);
        EXPECT_EQ(heard.shown, 1);

        // Now the end frame is empty, so the view cannot work out its old place from it; it has to
        // return to the frame it had before the keyboard came.
        notices.Post(Window::kKeyboardWillHideNotice, nullptr, KeyboardNotice{c.keyboard, {}, 0.25});
        EXPECT_FALSE(keyboard.isShowing());
        EXPECT_EQ(view->frame(), (Rect{10, 20, 300, 400}));
        host.advance(0.26);
        EXPECT_EQ(heard.hidden, 1);

        // Unbound, a notice moves nothing.
        keyboard.unbind();
        notices.Post(Window::kKeyboardWillShowNotice, nullptr, KeyboardNotice{{}, c.keyboard, 0.25});
        EXPECT_EQ(view->frame(), (Rect{10, 20, 300, 400}));
    }
}

TEST(UXKeyboard, ANoticeWithoutAKeyboardFrameReadsAsZero)
{
    // The notice carries no KeyboardNotice at all. Both readers answer with zeros instead of
    // failing, so a caller needs no check of its own.
    const Platform::Notification bare{Window::kKeyboardWillShowNotice, nullptr, {}};
    EXPECT_EQ(UXKeyboard::keyboardFrameEndUser(bare), Rect{});
    EXPECT_DOUBLE_EQ(UXKeyboard::keyboardAnimationDuration(bare), 0.0);
}
