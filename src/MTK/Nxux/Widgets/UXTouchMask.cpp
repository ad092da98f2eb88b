/*
 * Two function-local statics carry all shared state: a weak reference to the main screen and an
 * owning pointer to the one mask. The present methods look up the main view or take the caller's
 * view, get the mask from the shared slot and add it as a subview. The main screen has to be
 * assigned first for the main-view calls to have an effect; without it they return early.
 */
#include "MTK/Nxux/Widgets/UXTouchMask.h"

#include "Application/Sources/Contracts/IMainViewController.h"
#include "Platform/UI/Views/InterfaceOrientation.h"
#include "Platform/UI/Views/Window.h"

using Platform::UI::Rect;
using Platform::UI::View;

namespace {

// Held weakly, so this slot never keeps the main screen alive; callers lock it for each use.
std::weak_ptr<IMainViewController>& MainSlot()
{
    static std::weak_ptr<IMainViewController> controller;
    return controller;
}

UXTouchMask::Ptr& MaskSlot()
{
    static UXTouchMask::Ptr mask;
    return mask;
}

} // namespace

UXTouchMask::UXTouchMask()
{
    setBackgroundColor(Platform::UI::Color::rgba(0, 0, 0));
    setAlpha(kAlpha);
}

void UXTouchMask::assignMainViewController(const std::shared_ptr<IMainViewController>& controller)
{
    // True for a slot that was never filled as well as for one whose screen is gone, so one test
    // covers both.
    if (MainSlot().expired())
        MainSlot() = controller;
}

std::shared_ptr<IMainViewController> UXTouchMask::mainViewController() { return MainSlot().lock(); }

UXTouchMask::Ptr UXTouchMask::sharedMaskWithFrame(const Rect& frame)
{
    if (!MaskSlot()) {
        MaskSlot() = std::make_shared<UXTouchMask>();
        MaskSlot()->setFrame(frame);
    }
    return MaskSlot();
}

UXTouchMask::Ptr UXTouchMask::sharedMask()
{
    const auto main = mainViewController();
    return sharedMaskWithFrame(main ? main->view()->frame() : Rect{});
}

UXTouchMask::Ptr UXTouchMask::currentMask() { return MaskSlot(); }

UXTouchMask::Ptr UXTouchMask::presentInMainView()
{
    const auto main = mainViewController();
    if (!main)
        return nullptr;
    // An existing mask would keep its old frame in sharedMaskWithFrame, so it is dropped first and
    // the new one takes the frame for the present orientation.
    dismiss();
    const auto mainView = main->view();
    // The interface's orientation is its window's; a view not in a window is upright.
    const auto* window = mainView->window();
    const Rect frame =
        window ? Platform::UI::swappedFrame(mainView->frame(), window->orientation()) : mainView->frame();
    auto mask = sharedMaskWithFrame(frame);
    mainView->addSubview(mask);
    return mask;
}

UXTouchMask::Ptr UXTouchMask::presentInView(const View::Ptr& view)
{
    auto mask = sharedMask();
    // Set here because the shared mask comes with the main view's frame, or with that of an
    // earlier use.
    mask->setFrame(view->frame());
    view->addSubview(mask);
    return mask;
}

void UXTouchMask::addViewToMain(const View::Ptr& view, const View::Ptr& parentView)
{
    const auto main = mainViewController();
    if (!main || !view)
        return;
    const auto mainView = main->view();
    const Rect local{0, 0, view->frame().size.width, view->frame().size.height};
    view->setFrame(parentView ? parentView->convertRectTo(local, mainView.get()) : local);
    mainView->addSubview(view);
}

void UXTouchMask::dismiss()
{
    // The move empties the slot before the mask leaves its superview, while the local pointer
    // keeps the mask alive through the removal.
    if (auto mask = std::move(MaskSlot()))
        mask->removeFromSuperview();
    MaskSlot().reset();
}
