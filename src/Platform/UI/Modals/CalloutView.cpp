/*
 * Shows a one-line text bubble with a pointer aimed at a rectangle, on a layer of its own over the
 * window. presentFromRect measures the text, picks a side, keeps the frame inside the margins and
 * stores the bubble's shape, which draw turns into one outline. The callout has only a weak hold
 * on the layer, and dismiss uses it to tell whether anything is showing.
 */
#include "Platform/UI/Modals/CalloutView.h"

#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Views/PassThroughView.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace Platform::UI {

namespace {
constexpr float kPopInScale = 0.3f;
constexpr double kPopInSeconds = 0.2;
} // namespace

std::shared_ptr<CalloutView> CalloutView::make(const std::string& text)
{
    auto callout = std::make_shared<CalloutView>();
    callout->text_ = text;
    return callout;
}

void CalloutView::presentFromRect(const Rect& rect, View& inView)
{
    Window* window = inView.window();
    if (!window)
        return;
    // Takes down an earlier showing first, so presenting again moves the callout rather than
    // leaving two layers.
    dismiss();
    if (!label_) {
        label_ = Label::make(Rect(), text_);
        label_->setTextAlignment(TextAlignment::Center);
        addSubview(label_);
    }
    label_->setFont(style_.font);
    label_->setTextColor(style_.text);
    const auto layer = std::make_shared<PassThroughView>();
    layer_ = layer;
    window->addInterfaceLayer(layer);
    const Size area = layer->bounds().size;
    const Rect anchor = layer->convertRectFrom(inView.convertRectTo(rect, nullptr), nullptr);
    const Font& font = label_->font();
    const float width = std::min(style_.maximumWidth, font.widthOf(text_) + 2 * kPadding);
    const float height = font.lineHeight() + 2 * kPadding;
    const float pointer = style_.pointerSize;
    const bool roomAbove = anchor.minY() - pointer - height >= kMargin;
    const bool roomBelow = anchor.maxY() + pointer + height <= area.height - kMargin;
    // Up means the bubble prefers to sit below the rectangle. With no room on either side both
    // settings choose below, and the clamp on y then pulls it inside the margins.
    pointsDown_ = style_.direction == Direction::Up ? !roomBelow && roomAbove : roomAbove;
    const float wanted = pointsDown_ ? anchor.minY() - pointer - height : anchor.maxY();
    // The max keeps the upper bound from falling under kMargin when the area is too small;
    // std::clamp is undefined with crossed bounds.
    const float x = std::clamp(anchor.midX() - width * 0.5f, kMargin, std::max(kMargin, area.width - kMargin - width));
    const float y = std::clamp(wanted, kMargin, std::max(kMargin, area.height - kMargin - height - pointer));
    setFrame(Rect(x, y, width, height + pointer));
    bubble_ = Rect(0, pointsDown_ ? 0 : pointer, width, height);
    // The pointer leaves the bubble over the rectangle's middle, or as near to it as the
    // bubble's width allows (a bubble held inside the margins may stand off to one side).
    const float tipX = std::clamp(anchor.midX() - x, pointer + kPadding / 2, width - pointer - kPadding / 2);
    pointerTip_ = Point{tipX, pointsDown_ ? height + pointer : 0};
    label_->setFrame(Rect(kPadding, bubble_.minY() + kPadding, width - 2 * kPadding, font.lineHeight()));
    layer->addSubview(std::static_pointer_cast<View>(shared_from_this()));
    if (style_.popIn) {
        setTransform(AffineTransform::scale(kPopInScale, kPopInScale));
        Animator::animate(kPopInSeconds, [this] { setTransform(AffineTransform::identity()); });
    }
}

void CalloutView::dismiss()
{
    const auto layer = layer_.lock();
    if (!layer)
        return;
    removeFromSuperview();
    layer->removeFromSuperview();
    layer_.reset();
}

void CalloutView::touchesEnded(const Touches&)
{
    if (!style_.tapToDismiss)
        return;
    // Keeps the callout alive through dismiss, which may drop the last other hold on it, so
    // dismissed_ can still be read. The handler runs for taps, not for a direct dismiss.
    const auto self = shared_from_this();
    dismiss();
    if (dismissed_)
        dismissed_();
}

void CalloutView::draw(Canvas& canvas)
{
    // One outline: the bubble with the pointer cut into its edge facing the rectangle.
    const Rect b = bubble_.insetBy(0.5f, 0.5f);
    // The pointer's base is twice pointerSize wide: size 10 with the tip at x = 50 runs from 40 to
    // 60.
    const float half = style_.pointerSize, edge = pointsDown_ ? b.maxY() : b.minY();
    Path outline;
    outline.moveTo({b.minX(), b.minY()});
    if (!pointsDown_ && half > 0) {
        outline.lineTo({pointerTip_.x - half, edge});
        outline.lineTo(pointerTip_);
        outline.lineTo({pointerTip_.x + half, edge});
    }
    outline.lineTo({b.maxX(), b.minY()});
    outline.lineTo({b.maxX(), b.maxY()});
    // The outline runs clockwise, so the bottom edge goes right to left and the pointer's right
    // corner comes first.
    if (pointsDown_ && half > 0) {
        outline.lineTo({pointerTip_.x + half, edge});
        outline.lineTo(pointerTip_);
        outline.lineTo({pointerTip_.x - half, edge});
    }
    outline.lineTo({b.minX(), b.maxY()});
    outline.close();
    canvas.fillPath(outline, style_.background);
    if (style_.border)
        canvas.strokePath(outline, *style_.border, 1);
}

} // namespace Platform::UI
