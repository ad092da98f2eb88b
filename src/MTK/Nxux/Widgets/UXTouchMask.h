#pragma once
// One shared dark, translucent view that covers the main screen while a modal task runs.
// It handles no touch itself, so a touch on it reaches none of the controls beneath; views
// the task lifts above it stay usable. As a popover's delegate it never lets the popover be
// dismissed by a tap outside. Main thread only.

#include "Platform/UI/Modals/PopoverController.h"
#include "Platform/UI/Views/View.h"

#include <memory>

class IMainViewController;

class UXTouchMask final : public Platform::UI::View, public Platform::UI::PopoverControllerDelegate {
public:
    using Ptr = std::shared_ptr<UXTouchMask>;
    static constexpr float kAlpha = 0.55f;

    std::string className() const override { return "UXTouchMask"; }

    // Records the main screen; only the first call counts while that screen lives.
    static void assignMainViewController(const std::shared_ptr<IMainViewController>& controller);
    static std::shared_ptr<IMainViewController> mainViewController();

    // The mask, made when there is none: with the main view's frame, or with the given one
    // (an existing mask keeps its frame).
    static Ptr sharedMask();
    static Ptr sharedMaskWithFrame(const Platform::UI::Rect& frame);
    // Null when no mask exists now.
    static Ptr currentMask();

    // Over the main view, on top; null without a main screen.
    static Ptr presentInMainView();
    // In the view, with its frame.
    static Ptr presentInView(const Platform::UI::View::Ptr& view);
    // Moves a view of the parent above the mask in the main view, where it was on screen.
    static void addViewToMain(const Platform::UI::View::Ptr& view, const Platform::UI::View::Ptr& parentView);
    // Removes the mask; the next request makes a new one.
    static void dismiss();

    bool popoverControllerShouldDismissPopover(Platform::UI::PopoverController&) override { return false; }

    UXTouchMask();
};
