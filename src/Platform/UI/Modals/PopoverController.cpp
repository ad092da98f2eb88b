#include "Platform/UI/Modals/PopoverController.h"

#include "Platform/UI/Gestures/TapGestureRecognizer.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace Platform::UI {

std::shared_ptr<PopoverController> PopoverController::make(ViewController::Ptr content)
{
    return std::make_shared<PopoverController>(std::move(content));
}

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
    dismiss(false);
    layer_ = View::make();
    window->addInterfaceLayer(layer_);
    const Size area = layer_->bounds().size;
    const Rect anchor = layer_->convertRectFrom(inView.convertRectTo(rect, nullptr), nullptr);

    // The permitted side with the most room; the arrow names the side it points from.
    struct Side {
        unsigned arrow;
        float room;
    };
    const Side sides[] = {{kPopoverArrowUp, area.height - anchor.maxY()},
                          {kPopoverArrowDown, anchor.minY()},
                          {kPopoverArrowLeft, area.width - anchor.maxX()},
                          {kPopoverArrowRight, anchor.minX()}};
    if ((permitted & kPopoverArrowAny) == 0)
        permitted = kPopoverArrowAny;
    const Side* best = nullptr;
    for (const Side& side : sides)
        if ((permitted & side.arrow) && (!best || side.room > best->room))
            best = &side;
    arrow_ = best->arrow;

    const Size wanted = popoverContentSize();
    const float m = kEdgeMargin;
    const Size size{std::min(wanted.width, area.width - 2 * m), std::min(wanted.height, area.height - 2 * m)};
    Point origin;
    switch (arrow_) {
    case kPopoverArrowUp: origin = {anchor.midX() - size.width * 0.5f, anchor.maxY() + kArrowLength}; break;
    case kPopoverArrowDown: origin = {anchor.midX() - size.width * 0.5f, anchor.minY() - kArrowLength - size.height}; break;
    case kPopoverArrowLeft: origin = {anchor.maxX() + kArrowLength, anchor.midY() - size.height * 0.5f}; break;
    default: origin = {anchor.minX() - kArrowLength - size.width, anchor.midY() - size.height * 0.5f}; break;
    }
    origin.x = std::clamp(origin.x, m, area.width - m - size.width);
    origin.y = std::clamp(origin.y, m, area.height - m - size.height);
    frame_ = Rect(origin, size);

    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->setCancelsTouchesInView(false);
    tap->setDelegate(shared_from_this());
    tap->addAction([weak = weak_from_this()](GestureRecognizer&) {
        if (auto self = weak.lock())
            self->outsideTapped();
    });
    layer_->addGestureRecognizer(tap);

    View::Ptr shown = content_->view();
    shown->setFrame(frame_);
    content_->beginAppearanceTransition(true, animated);
    layer_->addSubview(shown);
    content_->endAppearanceTransition();
}

void PopoverController::dismiss(bool animated)
{
    if (!layer_)
        return;
    content_->beginAppearanceTransition(false, animated);
    const View::Ptr layer = std::move(layer_);
    layer->removeFromSuperview();
    content_->view()->removeFromSuperview();
    content_->endAppearanceTransition();
}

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
