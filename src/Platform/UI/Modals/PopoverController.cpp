/*
 * Presents a controller's view in a full interface layer and takes it away again. presentFromRect
 * converts the anchor to the layer's coordinates, lets PopoverPlacement choose side and frame, and
 * adds the optional colour box before the content so that it lies beneath. A non-null layer_ is
 * what marks the popover as shown. Taps on the bare layer go through outsideTapped, which consults
 * the delegate around the same dismiss that code calls directly.
 */
#include "Platform/UI/Modals/PopoverController.h"

#include "Platform/UI/Gestures/TapGestureRecognizer.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace Platform::UI {

std::shared_ptr<PopoverController> PopoverController::make(ViewController::Ptr content)
{
    return std::make_shared<PopoverController>(std::move(content));
}

// A size set by hand wins. The preferred size counts only when both sides are above zero, so 300 x
// 0 falls through to the default.
Size PopoverController::popoverContentSize() const
{
    if (size_)
        return *size_;
    if (content_) {
        const Size preferred = content_->preferredContentSize();
        if (preferred.width > 0 && preferred.height > 0)
            return preferred;
    }
    return {320, 480};
}

void PopoverController::presentFromRect(const Rect& rect, View& inView, unsigned permitted, bool animated)
{
    Window* window = inView.window();
    if (!window || !content_)
        return;
    // Only one layer is tracked, so a popover still up goes first. This comes after the checks
    // above: a call that can't present leaves the current one alone.
    dismiss(false);
    layer_ = View::make();
    window->addInterfaceLayer(layer_);
    const Size area = layer_->bounds().size;
    const Rect anchor = layer_->convertRectFrom(inView.convertRectTo(rect, nullptr), nullptr);

    const PopoverPlacement placement = PopoverPlacement::place(area, anchor, popoverContentSize(), permitted);
    arrow_ = placement.arrow;
    frame_ = placement.frame;

    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->setCancelsTouchesInView(false);
    tap->setDelegate(shared_from_this());
    // Held weakly, so the layer's recognizer doesn't keep its own controller alive in a cycle.
    tap->addAction([weak = weak_from_this()](GestureRecognizer&) {
        if (auto self = weak.lock())
            self->outsideTapped();
    });
    layer_->addGestureRecognizer(tap);

    if (background_) {
        box_ = View::make(frame_);
        box_->setBackgroundColor(background_);
        layer_->addSubview(box_);
    }
    View::Ptr shown = content_->view();
    shown->setFrame(frame_);
    content_->beginAppearanceTransition(true, animated);
    layer_->addSubview(shown);
    content_->endAppearanceTransition();
}

void PopoverController::setBackgroundColor(std::optional<Color> color)
{
    background_ = color;
    if (box_)
        box_->setBackgroundColor(color);
}

void PopoverController::dismiss(bool animated)
{
    if (!layer_)
        return;
    box_.reset();
    content_->beginAppearanceTransition(false, animated);
    // Moving empties layer_, so isPopoverVisible is false from here on. The content's view is then
    // detached from the layer too, free to be shown elsewhere.
    const View::Ptr layer = std::move(layer_);
    layer->removeFromSuperview();
    content_->view()->removeFromSuperview();
    content_->endAppearanceTransition();
}

// Only touches that land on the layer itself count as outside; those on the content or the colour
// box belong to other views.
bool PopoverController::gestureRecognizerShouldReceiveTouch(GestureRecognizer& recognizer, const Touch& touch)
{
    return touch.view().get() == recognizer.view();
}

void PopoverController::outsideTapped()
{
    auto delegate = delegate_.lock();
    if (delegate && !delegate->popoverControllerShouldDismissPopover(*this))
        return;
    const auto self = shared_from_this();
    dismiss(true);
    if (delegate)
        delegate->popoverControllerDidDismissPopover(*this);
}

} // namespace Platform::UI
