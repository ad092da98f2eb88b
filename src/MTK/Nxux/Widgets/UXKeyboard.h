#pragma once
// Binds a view to the on-screen keyboard: while the keyboard shows, the view moves up by the
// keyboard's extent (move mode) or loses that much height with its top-left corner kept
// (shrink mode), in the keyboard's own time, and the owner hears when the keyboard has
// finished appearing or going. The owner unbinds before the view goes. Main thread only.

#include "MTK/Nxux/NXDelayedCalls.h"
#include "MTK/Nxux/NXTargetAction.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Views/View.h"

#include <memory>

class UXKeyboard {
public:
    static constexpr const char* kAnimationName = "ResizeForKeyboard";

    explicit UXKeyboard(Platform::NotificationCenter& notices) : notices_(notices) {}
    ~UXKeyboard() { unbind(); }
    UXKeyboard(const UXKeyboard&) = delete;
    UXKeyboard& operator=(const UXKeyboard&) = delete;

    // From a keyboard notice: its animation time, and its final frame (zero when absent).
    static double keyboardAnimationDuration(const Platform::Notification& notice);
    static Platform::UI::Rect keyboardFrameEndUser(const Platform::Notification& notice);

    void bindToViewOrigin(const Platform::UI::View::Ptr& view) { bind(view, true); }
    void bindToViewHeight(const Platform::UI::View::Ptr& view) { bind(view, false); }
    void unbind();

    // Called once the keyboard has appeared, and once it has gone.
    void addShowingHiddenNotifications(NXTargetAction showing, NXTargetAction hiding);

    bool isShowing() const { return isShowing_; }
    int adjustOffset() const { return adjustOffset_; }
    void setAdjustOffset(int points) { adjustOffset_ = points; }
    double animationDurationAfterOpening() const { return animationDurationAfterOpening_; }

private:
    void bind(const Platform::UI::View::Ptr& view, bool toOrigin);
    void keyboardWillShow(const Platform::Notification& notice);
    void keyboardWillHide(const Platform::Notification& notice);

    Platform::NotificationCenter& notices_;
    std::weak_ptr<Platform::UI::View> boundView_;
    bool boundToOrigin_ = false;
    // Move mode: the centre in the origin; shrink mode: the bounds.
    Platform::UI::Rect originalViewBounds_;
    bool isShowing_ = false;
    int adjustOffset_ = 0;
    NXTargetAction showingNotification_, hidingNotification_;
    double animationDurationAfterOpening_ = 0;
    Platform::NotificationObserver showObserver_, hideObserver_;
    NXDelayedCalls delayed_;
};
