/*
 * Centres a box of text in the view and keeps the touches that land on the view for itself. The
 * box is built hidden; showMessage darkens the view and reveals it, and clear reverses both before
 * taking the view off its parent. Touches come to the handlers here because hitTest answers with
 * the overlay rather than one of its subviews, and the handlers then react only to the tap-tempo
 * button.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsModalProgressView.h"

#include "Platform/UI/Views/Touch.h"

using namespace Platform::UI;

namespace {

constexpr float kBoxWidth = 220, kBoxHeight = 60;

// The message box: rounded, framed in light grey, over a soft dark shadow.
class MessageBox : public View {
public:
    std::string className() const override { return "TWDrumsMessageBox"; }
    void draw(Canvas& canvas) override
    {
        constexpr float kBorder = 1.5f, kRadius = 6;
        Path box;
        // A stroke lies half on each side of its path, so with the 1.5 inset the border covers
        // 0.75 to 2.25 from the edge and is not cut off by the bounds.
        box.addRoundedRect(bounds().insetBy(kBorder, kBorder), kRadius);
        canvas.fillPath(box, Color::white(0.12f), Shadow{{1, 1}, 2, Color::white(0.25f, 0.8f)});
        canvas.strokePath(box, Color::white(0.8f), kBorder);
    }
};

} // namespace

std::shared_ptr<TWDrumsModalProgressView> TWDrumsModalProgressView::make(const Rect& frame)
{
    auto view = std::make_shared<TWDrumsModalProgressView>();
    // The frame has to be set first, because initBackground centres the box in the bounds it
    // finds.
    view->setFrame(frame);
    view->initBackground();
    return view;
}

void TWDrumsModalProgressView::initBackground()
{
    // A second call keeps the box and label that are already there.
    if (opaqueBackground_)
        return;
    const Rect b = bounds();
    opaqueBackground_ = std::make_shared<MessageBox>();
    // In a 320 by 480 view the box lands at x 160 - 110 = 50 and y 240 - 30 = 210.
    opaqueBackground_->setFrame(Rect(b.midX() - kBoxWidth / 2, b.midY() - kBoxHeight / 2, kBoxWidth, kBoxHeight));
    opaqueBackground_->setAutoresizingMask(kFlexibleLeftMargin | kFlexibleRightMargin | kFlexibleTopMargin |
                                           kFlexibleBottomMargin);
    opaqueBackground_->setUserInteractionEnabled(false);
    opaqueBackground_->setHidden(true);
    addSubview(opaqueBackground_);
    messageLabel_ = Label::make(opaqueBackground_->bounds().insetBy(10, 8));
    messageLabel_->setFont(Font::system(13));
    messageLabel_->setTextColor(Color::white(1));
    messageLabel_->setTextAlignment(TextAlignment::Center);
    opaqueBackground_->addSubview(messageLabel_);
}

void TWDrumsModalProgressView::showMessage(const std::string& text)
{
    setBackgroundColor(Color::white(0, kVeilAlpha));
    // Needs the label from initBackground, which make has already called.
    messageLabel_->setText(text);
    opaqueBackground_->setHidden(false);
}

void TWDrumsModalProgressView::clear()
{
    opaqueBackground_->setHidden(true);
    setBackgroundColor(Color::clear());
    removeFromSuperview();
}

View::Ptr TWDrumsModalProgressView::hitTest(Point point)
{
    if (isHidden() || !isUserInteractionEnabled() || !pointInside(point))
        return nullptr;
    // Returning the overlay itself stops the search here, so nothing under it is offered the
    // touch.
    return std::static_pointer_cast<View>(shared_from_this());
}

bool TWDrumsModalProgressView::onTapTempo(const Touches& touches) const
{
    if (!tapTempoButton_ || touches.empty())
        return false;
    // Only the first touch counts. It is converted to the button's own coordinates, since the
    // button is not a child of this view.
    const Point at = touches.front()->locationInView(tapTempoButton_.get());
    return tapTempoButton_->bounds().contains(at);
}

void TWDrumsModalProgressView::touchesBegan(const Touches& touches)
{
    if (!onTapTempo(touches))
        return;
    tapTempoButton_->setHighlighted(true);
    if (auto owner = delegate_.lock())
        owner->modalProgressViewTouched();
}

void TWDrumsModalProgressView::touchesEnded(const Touches& touches)
{
    if (onTapTempo(touches))
        tapTempoButton_->setHighlighted(false);
}

void TWDrumsModalProgressView::touchesCancelled(const Touches&)
{
    if (tapTempoButton_)
        tapTempoButton_->setHighlighted(false);
}
