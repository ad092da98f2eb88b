/*
 * Hosts the interface in a screen-sized view that never turns itself: the root view and the modal
 * layers are rotated inside it, with the overlay kept above them. A touch is hit-tested once, when
 * it begins, and its Route then carries it first to the gesture recognizers and afterwards to the
 * view, with settle deciding whether the view may see it. Recognizers can change or end a touch
 * while being called, so routes are looked up again after such calls. The window also tracks the
 * first responder, from which keyboard notices and typed text follow, and gathers the area to
 * redraw.
 */
#include "Platform/UI/Views/Window.h"

#include "Platform/RunLoop/MainThreadCheck.h"
#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Constants.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Views/KeyboardNotice.h"
#include "Platform/UI/Views/TextInput.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

// The window needs a shared_ptr owner, because touchBegan calls shared_from_this.
std::shared_ptr<Window> Window::make(const DeviceProfile& profile, NotificationCenter* notices)
{
    return std::make_shared<Window>(profile, notices);
}

// A null notices means rotation and keyboard changes post nothing. The pointer is not owned, so
// the centre has to outlive the window.
Window::Window(const DeviceProfile& profile, NotificationCenter* notices)
    : profile_(profile), notices_(notices), orientation_(profile.preferredOrientation())
{
    const Size screen = profile.screenSize();
    setFrame(Rect(0, 0, screen.width, screen.height));
    setBackgroundColor(Color::white(0));
}

// The delayed keyboard notice captures a plain this, so it must not run once the window is gone.
Window::~Window() { RunLoop::main().cancelPerforms(this); }

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    // Asks isViewLoaded first, so that an unused controller's view is not loaded just to be
    // removed.
    if (root_ && root_->isViewLoaded())
        root_->view()->removeFromSuperview();
    root_ = std::move(controller);
    if (!root_)
        return;
    // The size goes in before view(), which may load the view and needs it. Index 0 below puts the
    // root under the layers and the overlay.
    root_->initialViewSize_ = profile_.interfaceSize(orientation_);
    View::Ptr view = root_->view();
    root_->orientation_ = orientation_;
    root_->beginAppearanceTransition(true, false);
    insertSubview(view, 0);
    layoutRoot();
    root_->endAppearanceTransition();
}

void Window::setOverlay(View::Ptr overlay)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    if (overlay_)
        overlay_->removeFromSuperview();
    overlay_ = std::move(overlay);
    if (overlay_)
        addSubview(overlay_);
}

View::Ptr Window::hitTest(Point point)
{
    // The overlay gets the first claim on a point, which is converted to its own coordinates. If
    // its transform has no inverse, this step is skipped.
    if (overlay_) {
        if (auto inverse = overlay_->toSuperview().inverted())
            if (auto hit = overlay_->hitTest(inverse->apply(point)))
                return hit;
    }
    return View::hitTest(point);
}

void Window::addInterfaceLayer(const View::Ptr& layer)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    // Layers are held weakly and dropped here once dead or detached, so whoever removes a layer
    // need not tell the window.
    std::erase_if(layers_, [this](const std::weak_ptr<View>& l) {
        auto v = l.lock();
        return !v || v->superview().get() != this;
    });
    const auto& children = subviews();
    // With children {root, layer, overlay} the overlay is at 2, so the new layer goes in at 2 and
    // pushes it to 3. Without an overlay, find returns the end and the layer lands on top.
    const auto above = std::find(children.begin(), children.end(), overlay_);
    insertSubview(layer, static_cast<std::size_t>(above - children.begin()));
    layers_.push_back(layer);
    turnToInterface(*layer);
}

// Gives the view the turned size and centres it on the screen. In a 768 x 1024 window with a 1024
// x 768 interface, the bounds are 1024 x 768 and the centre is (384, 512), so a quarter turn makes
// it cover the window exactly.
void Window::turnToInterface(View& view)
{
    const Size turned = profile_.interfaceSize(orientation_);
    view.setTransform(rotationFor(orientation_));
    view.setBounds(Rect(0, 0, turned.width, turned.height));
    view.setCenter({bounds().size.width * 0.5f, bounds().size.height * 0.5f});
}

void Window::layoutRoot()
{
    if (root_)
        turnToInterface(*root_->view());
    for (const auto& layer : layers_)
        if (auto view = layer.lock(); view && view->superview().get() == this)
            turnToInterface(*view);
    invalidate(bounds());
}

AffineTransform Window::uprightTransform() const
{
    // The inverse of the interface's placement: it turns about the screen's centre.
    const Size screen = bounds().size, upright = uprightSize();
    const AffineTransform back = rotationFor(orientation_).inverted().value_or(AffineTransform::identity());
    // With a 768 x 1024 screen and a 1024 x 768 upright size, the centre (384, 512) moves to the
    // origin, stays there through the turn and ends at (512, 384).
    return AffineTransform::translation(-screen.width * 0.5f, -screen.height * 0.5f)
        .concat(back)
        .concat(AffineTransform::translation(upright.width * 0.5f, upright.height * 0.5f));
}

Point Window::fromUpright(Point upright) const
{
    const auto toWindow = uprightTransform().inverted();
    return toWindow ? toWindow->apply(upright) : upright;
}

bool Window::rotateTo(InterfaceOrientation orientation, double seconds)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    if (orientation == orientation_)
        return true;
    // Only the root is asked, and before any notice goes out, so a refusal leaves no trace.
    if (root_ &&
        (!root_->shouldAutorotate() || (root_->supportedInterfaceOrientations() & orientationMask(orientation)) == 0 ||
         !root_->shouldAutorotateToInterfaceOrientation(orientation)))
        return false;
    if (notices_)
        notices_->Post(kWillRotateNotice, this, orientation);
    // The will calls run with the old orientation and layout and the did calls with the new ones,
    // so the order of these steps matters. The seconds are only handed on to the controllers'
    // hooks.
    const InterfaceOrientation from = orientation_;
    if (root_)
        root_->rotationWillBegin(orientation, seconds);
    orientation_ = orientation;
    layoutRoot();
    if (root_)
        root_->rotationDidEnd(from, orientation);
    if (notices_)
        notices_->Post(kDidRotateNotice, this, orientation);
    return true;
}

void Window::touchBegan(int finger, Point point)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    // A finger that begins again without having ended has its old touch cancelled first, so that
    // touch's receivers are not left waiting.
    if (touches_.count(finger))
        touchCancelled(finger);
    const double now = RunLoop::main().now();
    auto touch = std::make_shared<Touch>();
    touch->phase_ = TouchPhase::Began;
    touch->timestamp_ = now;
    touch->location_ = touch->previous_ = touch->start_ = point;
    using namespace Constants;
    // A touch continues a tap series when it starts soon after the last one ended, close to it on
    // both axes, and that one hardly moved. After a touch with tap count 1 it gets 2; otherwise it
    // starts again at 1.
    const bool series = now - last_.endTime <= kTapSeriesSeconds &&
                        std::abs(point.x - last_.end.x) <= kTapSeriesDistance &&
                        std::abs(point.y - last_.end.y) <= kTapSeriesDistance && last_.movement <= kTapMaximumMovement;
    touch->tapCount_ = series ? last_.tapCount + 1 : 1;
    touch->window_ = std::static_pointer_cast<Window>(shared_from_this());
    touch->view_ = hitTest(point);

    Route route{touch, {}, false, false};
    // Walks from the hit view up through its ancestors, so recognizers on inner views come first.
    for (View* v = touch->view().get(); v != nullptr; v = v->superview().get())
        for (const auto& r : v->gestureRecognizers())
            if (r->wantsTouch(*touch))
                route.recognizers.push_back(r);
    route.held = std::any_of(route.recognizers.begin(), route.recognizers.end(),
                             [](const auto& r) { return r->delaysTouchesBegan(); });
    // Stored before the recognizers are called, because recognizerChanged finds touches only
    // through this map.
    touches_[finger] = route;
    for (const auto& r : route.recognizers)
        r->touchBegan(touch);
    // A recognizer may have cancelled or replaced the touch, so the route is looked up again and
    // compared.
    if (auto found = touches_.find(finger); found != touches_.end() && found->second.touch == touch)
        settle(found->second);
}

// Brings the view's side of a touch up to date and may be called repeatedly. Cancelling is tested
// first and is final: a view that already got the touch is told once, and one that did not never
// hears of it. Otherwise the touch is delivered once, as soon as no recognizer holds it back.
void Window::settle(Route& route)
{
    auto view = route.touch->view();
    if (route.cancelled)
        return;
    const bool cancel = std::any_of(route.recognizers.begin(), route.recognizers.end(), [](const auto& r) {
        return r->cancelsTouchesInView() && (r->state() == GestureState::Began || r->state() == GestureState::Changed ||
                                             r->state() == GestureState::Ended);
    });
    if (cancel) {
        route.cancelled = true;
        route.held = false;
        if (route.touch->delivered_ && view) {
            // The view must see the phase that matches the call, while the touch itself may
            // already be further on, so the real phase is put back afterwards.
            const TouchPhase phase = route.touch->phase_;
            route.touch->phase_ = TouchPhase::Cancelled;
            view->touchesCancelled({route.touch});
            route.touch->phase_ = phase;
        }
        return;
    }
    const bool holding = std::any_of(route.recognizers.begin(), route.recognizers.end(), [&](const auto& r) {
        return r->isHoldingTouches() && r->isTracking(*route.touch);
    });
    if (route.touch->delivered_ || (route.held && holding))
        return;
    route.held = false;
    route.touch->delivered_ = true;
    if (view) {
        const TouchPhase phase = route.touch->phase_;
        route.touch->phase_ = TouchPhase::Began;
        view->touchesBegan({route.touch});
        route.touch->phase_ = phase;
    }
}

void Window::recognizerChanged(GestureRecognizer& recognizer)
{
    for (auto& [finger, route] : touches_)
        if (std::any_of(route.recognizers.begin(), route.recognizers.end(),
                        [&](const auto& r) { return r.get() == &recognizer; }))
            settle(route);
}

void Window::deliver(TouchPhase phase, int finger, Point point)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    const auto found = touches_.find(finger);
    if (found == touches_.end())
        return;
    const auto touch = found->second.touch;
    touch->phase_ = phase;
    touch->timestamp_ = RunLoop::main().now();
    // A cancel carries no real position, so the last location stays.
    if (phase != TouchPhase::Cancelled) {
        touch->previous_ = touch->location_;
        touch->location_ = point;
        // The furthest reach from the start on either axis, not the path length. A touch from (10,
        // 10) to (30, 15) and back keeps 20, so returning does not make it a tap.
        touch->movement_ =
            std::max({touch->movement_, std::abs(point.x - touch->start_.x), std::abs(point.y - touch->start_.y)});
    }
    if (phase == TouchPhase::Ended)
        last_ = {touch->timestamp_, touch->location_, touch->movement_, touch->tapCount_};
    if (phase == TouchPhase::Cancelled)
        last_ = {};
    // Runs over a copy, because a handler may end the touch and erase the route.
    for (const auto& r : std::vector<std::shared_ptr<GestureRecognizer>>(found->second.recognizers)) {
        switch (phase) {
        case TouchPhase::Moved: r->touchMoved(touch); break;
        case TouchPhase::Ended: r->touchEnded(touch); break;
        case TouchPhase::Cancelled: r->touchCancelled(touch); break;
        default: break;
        }
    }
    const auto again = touches_.find(finger);
    if (again == touches_.end() || again->second.touch != touch)
        return;
    Route route = again->second;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // The route leaves the map before the view is called, so a handler may begin a new touch
        // with the same finger.
        touches_.erase(again);
        // A touch that ends while held reaches the view whole, unless a recognizer took it.
        if (route.held && !route.cancelled && phase == TouchPhase::Ended) {
            // Without recognizers settle can neither cancel nor hold, so it sends the begin here
            // and the end follows below.
            route.recognizers.clear();
            settle(route);
        }
    } else {
        settle(again->second);
        // settle may have changed the flags, so the local copy is refreshed before they are read.
        route = again->second;
    }
    auto view = touch->view();
    if (!view || route.cancelled || !touch->delivered_)
        return;
    switch (phase) {
    case TouchPhase::Moved: view->touchesMoved({touch}); break;
    case TouchPhase::Ended: view->touchesEnded({touch}); break;
    case TouchPhase::Cancelled: view->touchesCancelled({touch}); break;
    default: break;
    }
}

void Window::magnify(Point at, float scale, TouchPhase phase)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    std::shared_ptr<GestureRecognizer> pinch;
    // The nearest enabled recognizer that takes magnification is chosen at the start and kept for
    // the whole gesture, so later positions are ignored. It is held weakly and may vanish midway.
    if (phase == TouchPhase::Began) {
        for (View::Ptr v = hitTest(at); v && !pinch; v = v->superview())
            for (const auto& r : v->gestureRecognizers())
                if (r->takesMagnify() && r->isEnabled()) {
                    pinch = r;
                    break;
                }
        magnifying_ = pinch;
    } else {
        pinch = magnifying_.lock();
    }
    if (!pinch)
        return;
    pinch->magnify(phase, scale);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        magnifying_.reset();
}

bool Window::wheel(Point at, int notches, bool fine)
{
    // The turn climbs from the hit view until one accepts it; zero notches are never offered.
    for (View::Ptr v = hitTest(at); v && notches != 0; v = v->superview())
        if (v->isUserInteractionEnabled() && v->wheelTurned(notches, fine))
            return true;
    return false;
}

void Window::touchMoved(int finger, Point point) { deliver(TouchPhase::Moved, finger, point); }
void Window::touchEnded(int finger, Point point) { deliver(TouchPhase::Ended, finger, point); }
void Window::touchCancelled(int finger) { deliver(TouchPhase::Cancelled, finger, {}); }

void Window::invalidate(const Rect& rect)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    const Rect clipped = rect.intersection(bounds());
    if (clipped.isEmpty())
        return;
    // The listener hears only the change from clean to dirty. Two rectangles in a row give one
    // call and one enclosing region, until takeDirtyRegion empties it.
    const bool wasClean = dirty_.isEmpty();
    dirty_ = dirty_.unionWith(clipped);
    if (wasClean && dirtyListener_)
        dirtyListener_();
}

Rect Window::takeDirtyRegion()
{
    const Rect region = dirty_;
    dirty_ = {};
    return region;
}

void Window::layoutIfPending()
{
    TONEWELL_ASSERT_MAIN_THREAD();
    if (!layoutPending_)
        return;
    // Cleared before the layout runs, so a request made during it is kept for the next pass.
    layoutPending_ = false;
    layoutIfNeeded();
}

bool Window::setFirstResponder(const std::shared_ptr<Responder>& responder)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    auto current = firstResponder();
    if (current == responder)
        return true;
    if (current) {
        // While this is set, clearFirstResponder leaves the keyboard alone, so moving between two
        // text inputs does not hide and show it again. If the current responder refuses to resign,
        // it stays.
        switchingResponder_ = responder != nullptr;
        const bool resigned = current->resignFirstResponder();
        switchingResponder_ = false;
        if (!resigned)
            return false;
    }
    firstResponder_ = responder;
    showKeyboard(textInput() != nullptr);
    return true;
}

void Window::clearFirstResponder()
{
    TONEWELL_ASSERT_MAIN_THREAD();
    firstResponder_.reset();
    if (!switchingResponder_)
        showKeyboard(false);
}

TextInput* Window::textInput() const { return dynamic_cast<TextInput*>(firstResponder().get()); }

void Window::showKeyboard(bool show)
{
    if (show == keyboardShown_)
        return;
    keyboardShown_ = show;
    // Drops the did notice still pending from the previous change, so a quick hide is not followed
    // by a late did-show. The 0 matches the one given to performAfter.
    RunLoop::main().cancelPerforms(this, 0);
    const Rect shown = profile_.keyboardEndFrame(orientation_);
    // Off screen, the keyboard lies just below the turned interface's bottom edge.
    const Size turned = profile_.interfaceSize(orientation_);
    const AffineTransform down = rotationFor(orientation_);
    // Subtracting the turned origin leaves only the direction and length of the interface's
    // downward side. Unturned, with a height of 1024 and a 264 high keyboard, this is (0, 1024)
    // and the offset is 264 down.
    const Point away = down.apply(Point{0, turned.height}) - down.apply(Point{0, 0});
    const Rect hidden =
        shown.offsetBy(away.x * shown.height() / turned.height, away.y * shown.height() / turned.height);
    const double seconds = Constants::kKeyboardSeconds;
    const KeyboardNotice notice =
        show ? KeyboardNotice{hidden, shown, seconds} : KeyboardNotice{shown, hidden, seconds};
    if (!notices_)
        return;
    notices_->Post(show ? kKeyboardWillShowNotice : kKeyboardWillHideNotice, this, notice);
    NotificationCenter* notices = notices_;
    RunLoop::main().performAfter(seconds, this, 0, [notices, show, notice, this] {
        notices->Post(show ? kKeyboardDidShowNotice : kKeyboardDidHideNotice, this, notice);
    });
}

void Window::insertText(const std::string& text)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    // Text is dropped when the first responder is missing or is not a text input.
    if (auto* input = textInput())
        input->insertText(text);
}

void Window::deleteBackward()
{
    TONEWELL_ASSERT_MAIN_THREAD();
    if (auto* input = textInput())
        input->deleteBackward();
}

void Window::pressReturn()
{
    TONEWELL_ASSERT_MAIN_THREAD();
    if (auto* input = textInput())
        input->insertReturn();
}

} // namespace Platform::UI
