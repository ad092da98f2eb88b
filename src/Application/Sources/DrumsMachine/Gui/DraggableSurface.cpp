/*
 * Makes the floating copy as a still picture of an item or view, drawn to fill whatever frame it
 * is given later, with the border above any subviews. Both ways of leaving go through one
 * animation, whose completion tells the delegate.
 */
#include "Application/Sources/DrumsMachine/Gui/DraggableSurface.h"

#include "Application/Sources/DrumsMachine/Gui/DraggableItem.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/Renderer.h"

using namespace Platform::UI;

std::shared_ptr<DraggableSurface> DraggableSurface::draggableCloneOfItem(const std::shared_ptr<DraggableItem>& item,
                                                                         bool bordered)
{
    auto copy = std::make_shared<DraggableSurface>();
    copy->setFrame({});
    copy->sourceItem_ = item;
    copy->bordered_ = bordered;
    if (item)
        copy->image_ = clonedImageOfItem(*item);
    copy->setAlpha(kAlpha);
    // The copy lies under the finger, so it must not take touches itself.
    copy->setUserInteractionEnabled(false);
    copy->setClipsToBounds(true);
    return copy;
}

std::shared_ptr<DraggableSurface> DraggableSurface::draggableCloneOfView(View& view, bool bordered)
{
    // A null item gives the common setup without a picture, which is then taken from the view.
    auto copy = draggableCloneOfItem(nullptr, bordered);
    if (!view.bounds().isEmpty())
        copy->image_ = Renderer::snapshot(view, 1.0f);
    return copy;
}

Image DraggableSurface::clonedImageOfItem(DraggableItem& item)
{
    if (item.bounds().isEmpty())
        return {};
    return Renderer::snapshot(item, 1.0f);
}

void DraggableSurface::setTransformAndAlpha(bool backToStart, float alpha)
{
    // Held by the completion, so the copy survives until then even if its view and item let go.
    auto self = std::static_pointer_cast<DraggableSurface>(shared_from_this());
    Animator::animate(
        kLeaveSeconds,
        [&] {
            if (backToStart)
                setTransform(AffineTransform::identity());
            setAlpha(alpha);
        },
        [self](bool) {
            // Read at completion, so a delegate cleared during the animation is not called.
            if (auto* delegate = self->delegate_)
                delegate->onItemHasDisappeared(*self);
        });
}

void DraggableSurface::draw(Canvas& canvas)
{
    View::draw(canvas);
    if (!image_.isNull())
        canvas.drawImage(image_, bounds());
}

void DraggableSurface::drawOverSubviews(Canvas& canvas)
{
    if (!bordered_)
        return;
    Path frame;
    // A stroke is centred on its path; insetting by 1.5 keeps the whole 3-point border inside the
    // clipped bounds.
    const float inset = kBorderWidth / 2;
    frame.addRect(bounds().insetBy(inset, inset));
    canvas.strokePath(frame, borderColor(), kBorderWidth);
}
