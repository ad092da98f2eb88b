/*
 * While bound, listens for the keyboard's show and hide notices, animates the view on each and
 * schedules the owner's call for the end of that animation. Showing saves the view's centre or
 * bounds, and hiding puts back what was saved, so a hide relies on the show before it. The view is
 * held weakly: once it is gone, both handlers return without animating or calling the owner.
 */
#include "MTK/Nxux/Widgets/UXKeyboard.h"

#include "MTK/Nxux/Widgets/UXViewExtension.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/KeyboardNotice.h"
#include "Platform/UI/Views/Window.h"

#include <cmath>

using Platform::UI::KeyboardNotice;
using Platform::UI::Rect;
using Platform::UI::View;
using Platform::UI::Window;

double UXKeyboard::keyboardAnimationDuration(const Platform::Notification& notice)
{
    // The pointer form of any_cast gives null, not an exception, when the notice carries something
    // else, and the duration is then 0.
    const auto* info = std::any_cast<KeyboardNotice>(&notice.userInfo);
    return info ? info->duration : 0.0;
}

Rect UXKeyboard::keyboardFrameEndUser(const Platform::Notification& notice)
{
    const auto* info = std::any_cast<KeyboardNotice>(&notice.userInfo);
    return info ? info->frameEnd : Rect{};
}

void UXKeyboard::bind(const View::Ptr& view, bool toOrigin)
{
    // The earlier observers go first, so that binding again leaves one pair listening, for the new
    // view.
    unbind();
    boundView_ = view;
    boundToOrigin_ = toOrigin;
    showObserver_ = notices_.AddObserver(Window::kKeyboardWillShowNotice,
                                         [this](const Platform::Notification& n) { keyboardWillShow(n); });
    hideObserver_ = notices_.AddObserver(Window::kKeyboardWillHideNotice,
                                         [this](const Platform::Notification& n) { keyboardWillHide(n); });
}

void UXKeyboard::unbind()
{
    // This stops the notices only: a view already moved or shrunk stays as it is.
    showObserver_.Remove();
    hideObserver_.Remove();
}

void UXKeyboard::addShowingHiddenNotifications(NXTargetAction showing, NXTargetAction hiding)
{
    showingNotification_ = std::move(showing);
    hidingNotification_ = std::move(hiding);
}

void UXKeyboard::keyboardWillShow(const Platform::Notification& notice)
{
    const auto view = boundView_.lock();
    if (!view)
        return;
    const Rect end = keyboardFrameEndUser(notice);
    // The keyboard lies along the interface's bottom edge: across it in landscape.
    const Window* window = view->window();
    const bool landscape = window && Platform::UI::isLandscape(window->orientation());
    const float extent = landscape ? end.width() : end.height();
    // The offset is added to the keyboard's extent, so a negative one lessens the change: an
    // extent of 216 with an offset of -49 gives 167.
    const float rise = std::trunc(extent) + static_cast<float>(adjustOffset_);

    animationDurationAfterOpening_ = keyboardAnimationDuration(notice);
    if (boundToOrigin_) {
        const auto centre = view->center();
        originalViewBounds_ = Rect{centre.x, centre.y, 0, 0};
        // The block takes local variables by reference, so it relies on running before this method
        // returns.
        Platform::UI::Animator::animate(animationDurationAfterOpening_, [&] {
            view->setCenter({centre.x, centre.y - rise});
        });
    } else {
        originalViewBounds_ = view->bounds();
        Rect shrunk = originalViewBounds_;
        // Only the height changes: a view 480 high with a rise of 216 becomes 264 high.
        shrunk.size.height -= rise;
        Platform::UI::Animator::animate(animationDurationAfterOpening_,
                                        [&] { UXViewExtension::setTopLeftBounds(*view, shrunk); });
    }
    // The delay equals the animation time, so the owner is called as the movement ends.
    delayed_.performAfterDelay(animationDurationAfterOpening_, [this] { showingNotification_.performCall(); });
    isShowing_ = true;
}

void UXKeyboard::keyboardWillHide(const Platform::Notification& notice)
{
    const auto view = boundView_.lock();
    if (!view)
        return;
    // The hide uses the time from its own notice and leaves the stored opening time alone.
    const double seconds = keyboardAnimationDuration(notice);
    delayed_.performAfterDelay(seconds, [this] { hidingNotification_.performCall(); });
    Platform::UI::Animator::animate(seconds, [&] {
        if (boundToOrigin_)
            view->setCenter(originalViewBounds_.origin);
        else
            UXViewExtension::setTopLeftBounds(*view, originalViewBounds_);
    });
    isShowing_ = false;
}
