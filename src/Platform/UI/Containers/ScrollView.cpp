/*
 * Scrolls by moving the origin of the view's own bounds over its content, so the content offset is
 * that origin. A pan drags the offset directly; when it ends, endDrag() chooses between an
 * animation to a target, a free deceleration and rest. Both kinds of motion share motion_ and one
 * display link, whose tick() advances them and reports their end to the delegate. The steps that
 * move the offset here finish with scrolled(), which tells the delegate and asks for a redraw. A
 * pinch instead scales the view the delegate names and resizes the content to match.
 */
#include "Platform/UI/Containers/ScrollView.h"

#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Constants.h"
#include "Platform/UI/Gestures/PanGestureRecognizer.h"
#include "Platform/UI/Gestures/PinchGestureRecognizer.h"
#include "Platform/UI/Views/LayoutProperty.h"
#include "Platform/UI/Views/Control.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Platform::UI {

namespace {

// The first page in the flick's direction, else the nearest; never more than one page from
// where the drag began.
float landingPage(float offset, float page, float velocity, float startOffset)
{
    if (page <= 0)
        return offset;
    const float at = offset / page, start = std::round(startOffset / page);
    const float flick = Constants::kPagingFlickVelocity;
    // With 320-point pages and a drag begun on page 1, offset 400 is 1.25 pages: a velocity of 250
    // gives page 2 and lands at 640, -250 gives page 1 and lands at 320, and a slow release rounds
    // to page 1. The page may still lie past the content, which endDrag() clamps.
    const float chosen = velocity > flick ? std::floor(at) + 1 : velocity < -flick ? std::ceil(at) - 1 : std::round(at);
    return std::clamp(chosen, start - 1, start + 1) * page;
}

// Where an indicator lies along its axis: its length is the shown part of the content, its
// place how far the offset has come. None when everything shows.
struct Span {
    float start, length;
};
std::optional<Span> indicatorSpan(float shown, float total, float offset, float min, float max)
{
    if (total <= shown)
        return std::nullopt;
    // Showing 480 of 1920 gives a bar of 480 * 480 / 1920 = 120; the lower limit keeps the bar
    // visible on very long content.
    const float length = std::max(2 * Constants::kIndicatorThickness, shown * shown / total);
    // Halfway through the range that bar starts at (480 - 120) * 0.5 = 180. The clamp holds it
    // inside the view while the content is pulled past an edge.
    const float at = max > min ? std::clamp((offset - min) / (max - min), 0.0f, 1.0f) : 0;
    return Span{(shown - length) * at, length};
}

// Past an edge, the content follows the finger at half its pace.
float rubberBand(float offset, float min, float max)
{
    // With the edge at 0, a target of -60 shows as -30.
    if (offset < min)
        return min + (offset - min) * 0.5f;
    if (offset > max)
        return max + (offset - max) * 0.5f;
    return offset;
}

} // namespace

std::shared_ptr<ScrollView> ScrollView::make(const Rect& frame)
{
    auto view = std::make_shared<ScrollView>();
    view->setFrame(frame);
    return view;
}

ScrollView::ScrollView()
    : pan_(std::make_shared<PanGestureRecognizer>()), pinch_(std::make_shared<PinchGestureRecognizer>()),
      link_([this](double now) { tick(now); })
{
    setClipsToBounds(true);
    pan_->setStartDistance(Constants::kScrollStartDistance);
    pan_->setDelaysTouchesBegan(true);
    pan_->setDelayLimit(Constants::kDelayedTouchSeconds);
    pan_->addAction([this](GestureRecognizer&) { panned(); });
    pinch_->addAction([this](GestureRecognizer&) { pinched(); });
}

ScrollView::~ScrollView() = default;

bool ScrollView::delaysContentTouches() const { return pan_->delaysTouchesBegan(); }
void ScrollView::setDelaysContentTouches(bool on) { pan_->setDelaysTouchesBegan(on); }

void ScrollView::setContentSize(Size size)
{
    contentSize_ = size;
    setNeedsLayout();
}

void ScrollView::setContentInset(EdgeInsets inset)
{
    inset_ = inset;
    setNeedsLayout();
}

Point ScrollView::minimumOffset() const { return {-inset_.left, -inset_.top}; }

Point ScrollView::maximumOffset() const
{
    // Content smaller than the view gives a maximum equal to the minimum, so that axis has no
    // range and std::clamp still gets ordered bounds. Content 1000 high with a bottom inset of 20,
    // in a view 480 high, scrolls to 540.
    const Point min = minimumOffset();
    return {std::max(min.x, contentSize_.width + inset_.right - bounds().size.width),
            std::max(min.y, contentSize_.height + inset_.bottom - bounds().size.height)};
}

Point ScrollView::clamped(Point offset) const
{
    const Point min = minimumOffset(), max = maximumOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

void ScrollView::setContentOffset(Point offset, bool animated)
{
    // A running motion stops even if the offset turns out unchanged. The new offset is not clamped
    // here; a caller that needs the range clamps first, as scrollRectToVisible() does.
    stopMotion();
    if (animated) {
        animateOffset(offset, Constants::kPagingSeconds, false);
        return;
    }
    // A delegate that sets the current offset again from scrollViewDidScroll() ends here instead
    // of recursing.
    if (offset == contentOffset())
        return;
    setBounds(Rect(offset, bounds().size));
    scrolled();
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated)
{
    Point offset = contentOffset();
    const Size shown = bounds().size;
    // The far edge is brought in first and the near edge last, so a rectangle larger than the view
    // shows its left or top part. At offset 0 with 480 shown, one from 500 to 600 moves the offset
    // to 120.
    if (rect.maxX() > offset.x + shown.width)
        offset.x = rect.maxX() - shown.width;
    if (rect.minX() < offset.x)
        offset.x = rect.minX();
    if (rect.maxY() > offset.y + shown.height)
        offset.y = rect.maxY() - shown.height;
    if (rect.minY() < offset.y)
        offset.y = rect.minY();
    setContentOffset(clamped(offset), animated);
}

void ScrollView::scrolled()
{
    didScroll();
    if (auto d = delegate())
        d->scrollViewDidScroll(*this);
    setNeedsDisplay();
}

void ScrollView::setIndicatorsVisible(bool on)
{
    indicatorsVisible_ = on;
    setNeedsDisplay();
}

void ScrollView::didMoveToWindow()
{
    // The recognizers are attached once; a later move to a window must not add them again.
    if (pan_->view() == this)
        return;
    const auto self = std::static_pointer_cast<ScrollView>(shared_from_this());
    pan_->setDelegate(self);
    pinch_->setDelegate(self);
    addGestureRecognizer(pan_);
    addGestureRecognizer(pinch_);
}

Rect ScrollView::verticalIndicatorRect() const
{
    const Size shown = bounds().size;
    const auto span = indicatorSpan(shown.height, contentSize_.height + inset_.top + inset_.bottom, contentOffset().y,
                                    minimumOffset().y, maximumOffset().y);
    if (!indicatorsVisible_ || !showsVertical_ || !span)
        return {};
    const float t = Constants::kIndicatorThickness;
    // Drawing uses bounds coordinates, which shift with the offset; adding the bounds origin keeps
    // the bar still on screen.
    return Rect(bounds().origin.x + shown.width - t - 1, bounds().origin.y + span->start, t, span->length);
}

Rect ScrollView::horizontalIndicatorRect() const
{
    const Size shown = bounds().size;
    const auto span = indicatorSpan(shown.width, contentSize_.width + inset_.left + inset_.right, contentOffset().x,
                                    minimumOffset().x, maximumOffset().x);
    if (!indicatorsVisible_ || !showsHorizontal_ || !span)
        return {};
    const float t = Constants::kIndicatorThickness;
    return Rect(bounds().origin.x + span->start, bounds().origin.y + shown.height - t - 1, span->length, t);
}

void ScrollView::drawOverSubviews(Canvas& canvas)
{
    for (const Rect& bar : {verticalIndicatorRect(), horizontalIndicatorRect()})
        if (!bar.isEmpty())
            canvas.fillRect(bar, Color::white(0, 0.5f));
}

bool ScrollView::touchesShouldCancelInContentView(View& view)
{
    // Walking up from the touched view makes a label inside a control count as that control.
    for (View* v = &view; v != nullptr && v != this; v = v->superview().get())
        if (dynamic_cast<Control*>(v))
            return false;
    return true;
}

bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    if (&recognizer == pinch_.get()) {
        auto d = delegate();
        return d && d->viewForZoomingInScrollView(*this) && maxZoom_ > minZoom_;
    }
    if (&recognizer != pan_.get())
        return true;
    if (!scrollEnabled_)
        return false;
    const Point min = minimumOffset(), max = maximumOffset();
    if (min == max && !bounces_)
        return false;
    // A touch the content already has is taken over only when cancelling is allowed and it is not
    // in a control. One still held back by the delay has not been delivered, so it does not stop
    // the pan.
    for (const auto& touch : pan_->touches()) {
        auto view = touch->view();
        if (touch->isDeliveredToView() && view && view.get() != this &&
            (!canCancel_ || !touchesShouldCancelInContentView(*view)))
            return false;
    }
    return true;
}

void ScrollView::panned()
{
    switch (pan_->state()) {
    case GestureState::Began: {
        stopMotion();
        dragging_ = tracking_ = true;
        dragStartOffset_ = contentOffset();
        const Point t = pan_->translationInView(this);
        // The locked axis is chosen once, from the movement that began the pan, and holds for the
        // whole drag; a tie goes to vertical.
        dragAxis_ = !lock_ ? Axis::Both : std::abs(t.x) > std::abs(t.y) ? Axis::Horizontal : Axis::Vertical;
        if (auto d = delegate())
            d->scrollViewWillBeginDragging(*this);
        setIndicatorsVisible(true);
        [[fallthrough]];
    }
    case GestureState::Changed: {
        const Point t = pan_->translationInView(this);
        const Point min = minimumOffset(), max = maximumOffset();
        // Worked out from the drag's start and the whole translation, not from the last offset, so
        // the halving past an edge is not applied on top of itself. From 100, a finger 30 points
        // up gives 130.
        Point target = dragStartOffset_;
        if (dragAxis_ != Axis::Vertical && max.x > min.x)
            target.x -= t.x;
        // An axis without range stays still, except that a bouncing view with no range either way
        // can be pulled vertically.
        if (dragAxis_ != Axis::Horizontal && (max.y > min.y || (bounces_ && max.x == min.x)))
            target.y -= t.y;
        if (bounces_)
            target = {rubberBand(target.x, min.x, max.x), rubberBand(target.y, min.y, max.y)};
        else
            target = clamped(target);
        if (!(target == contentOffset())) {
            setBounds(Rect(target, bounds().size));
            scrolled();
        }
        break;
    }
    case GestureState::Ended: {
        const Point v = pan_->velocityInView(this);
        // Content moves against the finger, hence the changed signs.
        endDrag({dragAxis_ == Axis::Vertical ? 0 : -v.x, dragAxis_ == Axis::Horizontal ? 0 : -v.y});
        break;
    }
    // Without speed, a cancelled drag still comes back from past an edge or goes to a page.
    case GestureState::Cancelled: endDrag({}); break;
    default: break;
    }
}

void ScrollView::endDrag(Point velocity)
{
    dragging_ = tracking_ = false;
    const Point offset = contentOffset();
    const Point min = minimumOffset(), max = maximumOffset();
    // Speed along an axis without range would run into its edge on the first tick and end the
    // motion of the other axis too.
    if (max.x == min.x)
        velocity.x = 0;
    if (max.y == min.y)
        velocity.y = 0;
    Point target = clamped(offset);
    if (paging_) {
        const Size page = bounds().size;
        target = clamped({landingPage(offset.x, page.width, velocity.x, dragStartOffset_.x),
                          landingPage(offset.y, page.height, velocity.y, dragStartOffset_.y)});
    }
    // A paged view counts as moving even when it already rests on its page, so the animation runs
    // and the delegate still gets its end call.
    const bool moves =
        paging_ || !(target == offset) || std::hypot(velocity.x, velocity.y) > Constants::kStoppedVelocity;
    if (auto d = delegate())
        d->scrollViewDidEndDragging(*this, moves);
    if (!moves) {
        setIndicatorsVisible(false);
        return;
    }
    // Coming back from past an edge goes before the flick, whose speed is then dropped.
    if (paging_ || !(target == offset))
        animateOffset(target, Constants::kPagingSeconds, true);
    else
        startDeceleration(velocity);
}

void ScrollView::startDeceleration(Point velocity)
{
    motion_ = {};
    motion_.decelerating = true;
    motion_.velocity = velocity;
    motion_.last = RunLoop::main().now();
    decelerating_ = true;
    setIndicatorsVisible(true);
    link_.start();
}

// The last argument picks the end call: true after a drag, for paging or coming back from an edge,
// and false for a move asked for in code.
void ScrollView::animateOffset(Point to, double seconds, bool decelerated)
{
    motion_ = {};
    motion_.from = contentOffset();
    motion_.to = to;
    motion_.start = RunLoop::main().now();
    motion_.seconds = seconds;
    decelerating_ = decelerated;
    link_.start();
}

void ScrollView::stopMotion()
{
    // The delegate is not told of a motion cut short here; the end calls come from tick().
    link_.stop();
    decelerating_ = false;
}

void ScrollView::tick(double now)
{
    const auto finish = [this](bool decelerated) {
        // The link stops before the delegate is called, so the delegate can start another motion
        // from its end call, as a picker does when it settles a wheel, without having it stopped
        // afterwards.
        link_.stop();
        decelerating_ = false;
        setIndicatorsVisible(false);
        if (auto d = delegate()) {
            if (decelerated)
                d->scrollViewDidEndDecelerating(*this);
            else
                d->scrollViewDidEndScrollingAnimation(*this);
        }
    };
    if (motion_.decelerating) {
        const double ms = (now - motion_.last) * 1000.0;
        motion_.last = now;
        // Decay follows the time passed, not the number of ticks. For a tick of 16.7 ms it is
        // 0.998 to the power 16.7, about 0.967, so 1000 points a second falls to 967 and the
        // content moves about 16 points.
        const float decay = static_cast<float>(std::pow(Constants::kDecelerationPerMillisecond, ms));
        motion_.velocity = {motion_.velocity.x * decay, motion_.velocity.y * decay};
        const float seconds = static_cast<float>(ms / 1000.0);
        const Point next = {contentOffset().x + motion_.velocity.x * seconds,
                            contentOffset().y + motion_.velocity.y * seconds};
        const Point inside = clamped(next);
        setBounds(Rect(inside, bounds().size));
        scrolled();
        if (!(inside == next)) {
            // Ran into an edge: stop there (a bouncing view would overshoot and come back,
            // which ends in the same place).
            finish(true);
        } else if (std::hypot(motion_.velocity.x, motion_.velocity.y) < Constants::kStoppedVelocity) {
            finish(true);
        }
        return;
    }
    const double t = motion_.seconds > 0 ? std::min(1.0, (now - motion_.start) / motion_.seconds) : 1.0;
    const float eased = applyCurve(AnimationCurve::EaseOut, static_cast<float>(t));
    const Point at = {motion_.from.x + (motion_.to.x - motion_.from.x) * eased,
                      motion_.from.y + (motion_.to.y - motion_.from.y) * eased};
    // The last step takes the target itself, so rounding in the interpolation cannot leave the
    // offset slightly off.
    setBounds(Rect(t >= 1 ? motion_.to : at, bounds().size));
    scrolled();
    if (t >= 1)
        finish(decelerating_);
}

void ScrollView::pinched()
{
    auto d = delegate();
    auto zoomed = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    if (!zoomed)
        return;
    switch (pinch_->state()) {
    case GestureState::Began:
        zooming_ = true;
        pinchStartZoom_ = zoom_;
        d->scrollViewWillBeginZooming(*this, *zoomed);
        [[fallthrough]];
    // The pinch's scale counts from its start: begun at zoom 2, a scale of 1.5 asks for 3, before
    // the limits.
    case GestureState::Changed: setZoomScale(pinchStartZoom_ * pinch_->scale()); break;
    case GestureState::Ended:
    case GestureState::Cancelled:
        zooming_ = false;
        d->scrollViewDidEndZooming(*this, *zoomed, zoom_);
        break;
    default: break;
    }
}

void ScrollView::setZoomScale(float scale)
{
    auto d = delegate();
    auto zoomed = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    // A maximum below the minimum counts as the minimum, because std::clamp needs ordered bounds.
    const float next = std::clamp(scale, minZoom_, std::max(minZoom_, maxZoom_));
    if (!zoomed)
        return;
    zoom_ = next;
    const Size size = zoomed->bounds().size;
    zoomed->setTransform(AffineTransform::scale(next, next));
    // Half the scaled size as centre keeps the zoomed view's top left corner at the content's
    // origin. A view of 200 by 100 at zoom 2 gets its centre at (200, 100) and content of 400 by
    // 200.
    zoomed->setCenter({size.width * next * 0.5f, size.height * next * 0.5f});
    setContentSize({size.width * next, size.height * next});
    // A delegate that sets the zoom from scrollViewDidZoom() has it applied, but is not called
    // again for it.
    if (inDidZoom_)
        return;
    inDidZoom_ = true;
    d->scrollViewDidZoom(*this);
    inDidZoom_ = false;
}

bool ScrollView::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    if (key == "contentSize")
        setContentSize(value.size());
    else if (key == "pagingEnabled")
        setPagingEnabled(value.boolean());
    else if (key == "bounces")
        setBounces(value.boolean());
    else if (key == "scrollEnabled")
        setScrollEnabled(value.boolean());
    else if (key == "directionalLockEnabled")
        setDirectionalLockEnabled(value.boolean());
    else if (key == "showsHorizontalScrollIndicator")
        setShowsHorizontalScrollIndicator(value.boolean());
    else if (key == "showsVerticalScrollIndicator")
        setShowsVerticalScrollIndicator(value.boolean());
    else if (key == "delaysContentTouches")
        setDelaysContentTouches(value.boolean());
    else if (key == "minimumZoomScale")
        setMinimumZoomScale(value.number());
    else if (key == "maximumZoomScale")
        setMaximumZoomScale(value.number());
    else
        return View::applyLayoutProperty(key, value);
    return true;
}

bool ScrollView::connectLayoutReference(const std::string& key, const std::shared_ptr<Responder>& object)
{
    auto delegate = std::dynamic_pointer_cast<ScrollViewDelegate>(object);
    if (key != "delegate" || !delegate)
        return false;
    setDelegate(delegate);
    return true;
}

} // namespace Platform::UI
