#include "Platform/UI/Modals/CalloutView.h"

#include "Platform/UI/Views/PassThroughView.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace Platform::UI {

namespace {
const Color kBubble = Color::white(0.12f, 0.92f);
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
    dismiss();
    if (!label_) {
        label_ = Label::make(Rect(), text_);
        label_->setFont(Font::system(14));
        label_->setTextColor(Color::white(1));
        label_->setTextAlignment(TextAlignment::Center);
        addSubview(label_);
    }
    layer_ = std::make_shared<PassThroughView>();
    window->addInterfaceLayer(layer_);
    const Size area = layer_->bounds().size;
    const Rect anchor = layer_->convertRectFrom(inView.convertRectTo(rect, nullptr), nullptr);
    const Font& font = label_->font();
    const float width = std::min(kMaximumWidth, font.widthOf(text_) + 2 * kPadding);
    const float height = font.lineHeight() + 2 * kPadding;
    pointsDown_ = anchor.minY() - kPointer - height >= kMargin;
    const float y = pointsDown_ ? anchor.minY() - kPointer - height : anchor.maxY() + kPointer;
    const float x = std::clamp(anchor.midX() - width * 0.5f, kMargin, std::max(kMargin, area.width - kMargin - width));
    setFrame(Rect(x, std::clamp(y, kMargin, std::max(kMargin, area.height - kMargin - height)), width, height));
    label_->setFrame(Rect(kPadding, kPadding, width - 2 * kPadding, font.lineHeight()));
    layer_->addSubview(std::static_pointer_cast<View>(shared_from_this()));
}

void CalloutView::dismiss()
{
    if (!layer_)
        return;
    removeFromSuperview();
    layer_->removeFromSuperview();
    layer_.reset();
}

void CalloutView::touchesEnded(const Touches&)
{
    const auto self = shared_from_this();
    dismiss();
    if (dismissed_)
        dismissed_();
}

void CalloutView::draw(Canvas& canvas) { canvas.fillRect(bounds(), kBubble); }

} // namespace Platform::UI
