/*
 * Turns the timeline manager's zoom and locators into ticks, numbers and a region, and turns
 * gestures back into locators. Content x runs across the whole project and ruler x is content x
 * less visibleX_, so drawing subtracts the scroll offset and gestures that need a position add it.
 * Drags write the manager's locators first, place the region from them, and then hand them to the
 * transport as whole frames. Region and handle drags measure from values saved when they began.
 * The subviews exist only after build, which make runs.
 */
#include "Application/Sources/Daw/Gui/TimeLine/RulerView.h"

#include "Application/Sources/Daw/Gui/TimeLine/BarMeasure.h"
#include "Application/Sources/Daw/Gui/TimeLine/LoopHandleView.h"
#include "Application/Sources/Daw/Gui/TimeLine/RulerIndicator.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineColors.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "DAW/Transport.h"
#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Gestures/PanGestureRecognizer.h"
#include "Platform/UI/Gestures/TapGestureRecognizer.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Platform::UI;

namespace {

// Takes only the touches that land on the ruler itself, not on the region, its handles or
// the indicator, which have gestures of their own.
class OwnTouchesOnly final : public GestureRecognizerDelegate {
public:
    explicit OwnTouchesOnly(const View& view) : view_(view) {}
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) override
    {
        return touch.view().get() == &view_;
    }

private:
    // Compared by address only; the ruler keeps this delegate in a member.
    const View& view_;
};

// Whole frames for the transport; a value beyond them stops at their end.
int truncatedFrames(float samples)
{
    // The negated comparisons also catch NaN, which fails both and comes out as 0. INT_MAX rounds
    // up to 2147483648 as a float, so the strict test below keeps that value away from the cast,
    // where it would overflow. For example, 3e9 gives INT_MAX and 1.9 gives 1.
    if (!(samples > static_cast<float>(INT_MIN)))
        return samples < 0 ? INT_MIN : 0;
    if (!(samples < static_cast<float>(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(samples);
}

Color regionColor(bool punch, bool on)
{
    return punch ? Color::rgba(1, 0, 0, on ? 0.4f : 0.2f) : Color::rgba(0, 1, 0, on ? 0.3f : 0.2f);
}

bool begins(const GestureRecognizer& g) { return g.state() == GestureState::Began; }

// Where a drag's touch went down, in the view: a drag begins only once the touch has moved
// a little, and the region should follow the finger from where it was put down.
float downX(const GestureRecognizer& pan, const View* view)
{
    // The cast is unchecked, so only pan recognizers may be passed. A finger now at 112 with a
    // translation of 12 went down at 100.
    const auto& drag = static_cast<const PanGestureRecognizer&>(pan);
    return pan.locationInView(view).x - drag.translationInView(view).x;
}

} // namespace

std::shared_ptr<RulerView> RulerView::make(TimeLineManager& manager, Vorn::DAW::Transport& transport, bool tablet,
                                           const Rect& frame)
{
    auto ruler = std::make_shared<RulerView>(manager, transport, tablet);
    ruler->setFrame(frame);
    // Has to follow make_shared, because addGestures calls shared_from_this, and setFrame, because
    // build reads the bounds.
    ruler->build();
    return ruler;
}

RulerView::RulerView(TimeLineManager& manager, Vorn::DAW::Transport& transport, bool tablet)
    : manager_(manager), transport_(transport), tablet_(tablet), numbersColor_(TimeLineColors::rgb(152, 0, 0))
{
    setBackgroundColor(Color::white(0.5f));
}

RulerView::~RulerView() = default;

void RulerView::build()
{
    const float width = bounds().size.width, height = bounds().size.height;
    bars_ = std::make_unique<TickLines>(*this, kBarTicks, TimeLineColors::lines());
    beats_ = std::make_unique<TickLines>(*this, kBeatTicks, TimeLineColors::subLines());

    indicator_ = RulerIndicator::make(tablet_);
    addSubview(indicator_);

    // The 100 points are only a starting width; updateLoopPosition sets the real frame from the
    // locators.
    loopView_ = View::make(Rect(0, 1, 100, height - 1));
    loopView_->setAutoresizingMask(kFlexibleHeight);
    // The indicator is the last subview at this point, so index size - 1 slips the region in just
    // beneath it. The handles use the same index afterwards and so land above the region but still
    // under the indicator.
    insertSubview(loopView_, subviews().size() - 1);
    const auto handle = [&](bool left, float x) {
        auto h = std::make_shared<LoopHandleView>(left, tablet_);
        h->setFrame(Rect(x, 0, kHandleWidth, height));
        h->setAutoresizingMask(kFlexibleHeight);
        insertSubview(h, subviews().size() - 1);
        return h;
    };
    const Rect region = loopView_->frame();
    leftHandle_ = handle(true, region.origin.x);
    rightHandle_ = handle(false, region.origin.x + region.size.width - kHandleWidth);
    updateLoopColors();

    topLineView_ = View::make(Rect(0, 0, width, 1));
    topLineView_->setAutoresizingMask(kFlexibleWidth | kFlexibleBottomMargin);
    topLineView_->setHidden(true);
    addSubview(topLineView_);
    bottomLineView_ = View::make(Rect(0, height - 1, width, 1));
    bottomLineView_->setAutoresizingMask(kFlexibleWidth | kFlexibleTopMargin);
    bottomLineView_->setBackgroundColor(TimeLineColors::rgb(122, 1, 1));
    bottomLineView_->setUserInteractionEnabled(false);
    addSubview(bottomLineView_);
    // The two edge lines were added after the indicator and would otherwise cover it.
    bringSubviewToFront(indicator_);
    addGestures();
}

void RulerView::addGestures()
{
    // The ruler owns the views, they own the recognizers and those own the actions, so a strong
    // pointer here would form a cycle and keep the ruler alive forever.
    const std::weak_ptr<RulerView> weak = std::static_pointer_cast<RulerView>(shared_from_this());
    const auto act = [weak](void (RulerView::*action)(GestureRecognizer&)) {
        return [weak, action](GestureRecognizer& g) {
            if (auto self = weak.lock())
                ((*self).*action)(g);
        };
    };
    auto pan = std::make_shared<PanGestureRecognizer>();
    pan->addAction(act(&RulerView::loopDragged));
    auto doubleTap = std::make_shared<TapGestureRecognizer>();
    doubleTap->setNumberOfTapsRequired(2);
    doubleTap->addAction(act(&RulerView::loopDoubleTapped));
    auto tap = std::make_shared<TapGestureRecognizer>();
    // A single tap waits until a double tap is ruled out; otherwise switching the loop would also
    // move the playhead.
    tap->requireToFail(doubleTap);
    tap->addAction(act(&RulerView::loopTapped));
    loopView_->addGestureRecognizer(pan);
    loopView_->addGestureRecognizer(tap);
    loopView_->addGestureRecognizer(doubleTap);

    for (const auto& handle : {leftHandle_, rightHandle_}) {
        auto drag = std::make_shared<PanGestureRecognizer>();
        // Weak for the same reason: the handle owns the recognizer whose action refers back to it.
        const std::weak_ptr<LoopHandleView> weakHandle = handle;
        drag->addAction([weak, weakHandle](GestureRecognizer& g) {
            auto self = weak.lock();
            auto h = weakHandle.lock();
            if (self && h)
                self->loopHandleDragged(g, *h);
        });
        handle->addGestureRecognizer(drag);
    }

    auto rulerPan = std::make_shared<PanGestureRecognizer>();
    ownTouchesOnly_ = std::make_shared<OwnTouchesOnly>(*this);
    rulerPan->setDelegate(ownTouchesOnly_);
    rulerPan->addAction(act(&RulerView::rulerDragged));
    addGestureRecognizer(rulerPan);
}

void RulerView::didMoveToWindow()
{
    // The view may enter a window before build has made the indicator.
    if (indicator_)
        bringSubviewToFront(indicator_);
}

// ---------------------------------------------------------------- bars and beats

void RulerView::updateView()
{
    updateLines();
    setNeedsDisplay();
}

std::vector<RulerView::Label> RulerView::barLabels() const
{
    std::vector<Label> labels;
    if (rulerType_ != 1)
        return labels;
    const BarMeasure m = BarMeasure::of(manager_, visibleWidth_);
    const float right = visibleX_ + bounds().size.width;
    for (int j = m.firstVisibleStep(visibleX_); j < m.bars; ++j) {
        const float at = m.stepStart(j);
        if (at > right)
            break;
        // Visibility is tested on stepStart, while the label is placed from the unrounded product.
        // With 40-point bars, factor and wholeFactor both 2 and visibleX_ 200, step 3 starts at
        // 240, so its label stands at 43 and reads 7.
        if (at >= visibleX_)
            labels.push_back({m.barWidth * m.factor * static_cast<float>(j) - visibleX_ + 3,
                              std::to_string(1 + static_cast<long long>(j) * m.wholeFactor())});
    }
    return labels;
}

void RulerView::draw(Canvas& canvas)
{
    const Font font = Font::named("HelveticaNeue-Bold", 12);
    // The numbers stand on a line 14 points down.
    for (const Label& label : barLabels())
        canvas.drawText(label.text, font, numbersColor_, Rect(label.x, 14 - font.lineHeight(), 64, font.lineHeight()),
                        TextAlignment::Left);
}

void RulerView::updateLines()
{
    // For any other type the ticks stay wherever they were last placed.
    if (rulerType_ != 1)
        return;
    const float height = bounds().size.height;
    const float right = visibleX_ + bounds().size.width;
    const BarMeasure m = BarMeasure::of(manager_, visibleWidth_);
    const int first = m.firstVisibleStep(visibleX_);

    bars_->begin();
    for (int j = first; j < m.bars && !bars_->isFull(); ++j) {
        const float at = m.stepStart(j);
        if (at > right)
            break;
        if (at >= visibleX_)
            bars_->place(Rect(static_cast<float>(j) * m.barWidth * m.factor - visibleX_, 0, 1, height));
    }
    bars_->parkRest(height);

    beats_->begin();
    // Beats appear once a bar is 80 points wide, which puts them at least 20 points apart.
    if (m.barWidth >= 80) {
        // The visibility test uses whole points but the tick keeps its fraction: for bar 1 at 90
        // points a bar, the first beat is tested at 112 and placed at 112.5, less the scroll
        // offset.
        const float tested = std::trunc(m.barWidth / 4);
        for (int j = first; j < m.bars && !beats_->isFull(); ++j) {
            const float barStart = m.barWidth * static_cast<float>(j);
            if (barStart > right)
                break;
            for (int k = 1; k <= 3; ++k) {
                const float at = std::trunc(barStart + static_cast<float>(k) * tested);
                if (at >= right)
                    break;
                if (visibleX_ < at)
                    beats_->place(Rect(barStart + static_cast<float>(k) * m.barWidth / 4 - visibleX_,
                                       height - kBeatTickHeight, 1, kBeatTickHeight));
            }
        }
    }
    // Runs even when the bars are too narrow for beats and none was placed.
    beats_->parkRest(height);
}

// ---------------------------------------------------------------- the region

bool RulerView::isInPunchState() const { return manager_.loopStart() >= manager_.loopEnd(); }

void RulerView::updateLoopPosition()
{
    // The smaller x becomes the left edge whichever locator it belongs to. With loopStart at x
    // 300, loopEnd at 100 and visibleX_ 50, the region lies at 50 and is 200 wide.
    const float xs = manager_.getXBySample(manager_.loopStart());
    const float xe = manager_.getXBySample(manager_.loopEnd());
    // A punch region runs from the second locator to the first.
    loopView_->setFrame(Rect(std::min(xs, xe) - visibleX_, 0, std::abs(xe - xs), bounds().size.height - 1));
    const Rect region = loopView_->frame();
    Rect left = leftHandle_->frame(), right = rightHandle_->frame();
    left.origin.x = region.origin.x;
    right.origin.x = region.origin.x + region.size.width - right.size.width;
    leftHandle_->setFrame(left);
    rightHandle_->setFrame(right);
    // Forces the layout pass now, so that the handles are shown or hidden for the new width at
    // once.
    setNeedsLayout();
    layoutIfNeeded();
}

void RulerView::layoutSubviews()
{
    // The limit equals two handle widths, so visible handles never overlap: a region 59 points
    // wide hides them, one of 60 shows them side by side. The null tests cover a layout before
    // build has finished.
    const bool narrow = loopView_ && loopView_->frame().width() < kHandlesMinimumWidth;
    if (leftHandle_)
        leftHandle_->setHidden(narrow);
    if (rightHandle_)
        rightHandle_->setHidden(narrow);
}

void RulerView::updateLoopColors()
{
    const bool punch = isInPunchState();
    // Only the switch that matches the region's kind sets the opacity; the other one has no effect
    // on the colour.
    const Color color = regionColor(punch, punch ? transport_.isPunchEnabled() : transport_.isLooping());
    loopView_->setBackgroundColor(color);
    leftHandle_->setFillColor(color);
    rightHandle_->setFillColor(color);
}

void RulerView::storeLoopParameters()
{
    // The order is passed on as it is: a punch region gives the transport a left locator at or
    // after the right one.
    transport_.setLeftLocator(truncatedFrames(manager_.loopStart()));
    transport_.setRightLocator(truncatedFrames(manager_.loopEnd()));
}

// Switches the other mode off before toggling its own, so the two are not left on together. The
// manager has a single looping flag, which here receives the new state of either mode.
void RulerView::invertLoopState()
{
    bool on;
    if (isInPunchState()) {
        transport_.setLooping(false);
        on = !transport_.isPunchEnabled();
        transport_.setPunchEnabled(on);
    } else {
        transport_.setPunchEnabled(false);
        on = !transport_.isLooping();
        transport_.setLooping(on);
    }
    manager_.setLooping(on);
    updateLoopColors();
}

// Only ever switches a mode off. A looping region dragged into a punch region stops looping, but
// punch does not come on until a double tap asks for it.
void RulerView::settleTransportMode()
{
    if (isInPunchState())
        transport_.setLooping(false);
    else
        transport_.setPunchEnabled(false);
}

// ---------------------------------------------------------------- gestures

bool RulerView::gestureMayAct(const GestureRecognizer& gesture)
{
    // Returns before touching the auto-scroll, so a gesture during recording leaves it running.
    if (transport_.isRecording())
        return false;
    // Ended is included for the taps, which ask only in that state and would otherwise never stop
    // the auto-scroll.
    if (begins(gesture) || gesture.state() == GestureState::Ended)
        manager_.setDisableAutoScroll(true);
    return true;
}

float RulerView::snappedSampleAt(float contentX) const
{
    return std::max(0.0f, manager_.getSnappedSampleByX(contentX));
}

float RulerView::touchX(const GestureRecognizer& gesture) const { return gesture.locationInView(this).x; }

void RulerView::loopTapped(GestureRecognizer& tap)
{
    // The state is tested first because gestureMayAct has a side effect that an unfinished tap
    // must not cause.
    if (tap.state() != GestureState::Ended || !gestureMayAct(tap))
        return;
    transport_.setPositionInFrames(truncatedFrames(snappedSampleAt(touchX(tap) + visibleX_)));
}

void RulerView::loopDoubleTapped(GestureRecognizer& tap)
{
    if (tap.state() != GestureState::Ended || !gestureMayAct(tap))
        return;
    invertLoopState();
}

void RulerView::loopDragged(GestureRecognizer& pan)
{
    if (!gestureMayAct(pan))
        return;
    if (begins(pan)) {
        panX_ = downX(pan, this);
        lastX_ = loopView_->frame().origin.x;
        isPunching_ = isInPunchState();
        // The length is taken as later locator minus earlier, so it is never negative in either
        // kind of region.
        lastSample_ =
            isPunching_ ? manager_.loopStart() - manager_.loopEnd() : manager_.loopEnd() - manager_.loopStart();
    }
    // Each event starts again from the saved anchors, so snapping errors don't add up. With the
    // touch down at 120, the region at 80, the finger now at 150 and visibleX_ 500, the edge is
    // looked up at content x 610. Only this earlier edge snaps; the other follows at the saved
    // length, so a region pushed against 0 stops there without shrinking.
    const float start = snappedSampleAt(touchX(pan) - panX_ + lastX_ + visibleX_);
    if (isPunching_) {
        manager_.setLoopEnd(start);
        manager_.setLoopStart(start + lastSample_);
    } else {
        manager_.setLoopStart(start);
        manager_.setLoopEnd(start + lastSample_);
    }
    updateLoopPosition();
    storeLoopParameters();
}

void RulerView::loopHandleDragged(GestureRecognizer& pan, LoopHandleView& handle)
{
    if (!gestureMayAct(pan))
        return;
    if (begins(pan)) {
        panX_ = downX(pan, this);
        lastX_ = handle.frame().origin.x;
        // Fixed for the whole drag, so the finger keeps moving the same locator after it passes
        // the other one and the region changes kind.
        isPunching_ = isInPunchState();
    }
    // A handle's frame starts at its left side, but the right handle stands for its right edge, so
    // its width is added. One at 170 and 30 wide marks 200, and a drag of 10 points takes that to
    // 210, plus the scroll offset.
    const float x = touchX(pan) - panX_ + lastX_ + visibleX_ + (handle.isLeft() ? 0 : handle.frame().size.width);
    const float sample = snappedSampleAt(x);
    // The left handle holds the earlier locator: the first of a loop, the second of a punch.
    if (handle.isLeft() != isPunching_)
        manager_.setLoopStart(sample);
    else
        manager_.setLoopEnd(sample);
    settleTransportMode();
    updateLoopPosition();
    updateLoopColors();
    storeLoopParameters();
}

void RulerView::rulerDragged(GestureRecognizer& pan)
{
    if (!gestureMayAct(pan))
        return;
    // The first locator is set once, where the finger went down, and the second follows it. Down
    // at 100, a finger at 160 makes a loop region and one at 40 a punch region.
    if (begins(pan))
        manager_.setLoopStart(snappedSampleAt(downX(pan, this) + visibleX_));
    manager_.setLoopEnd(snappedSampleAt(touchX(pan) + visibleX_));
    updateLoopPosition();
    updateLoopColors();
    // Unlike the other drags, this one passes the locators to the transport only when it finishes.
    // A cancelled drag is stored too, since the manager already holds the new region.
    if (pan.state() == GestureState::Ended || pan.state() == GestureState::Cancelled) {
        storeLoopParameters();
        settleTransportMode();
    }
}
