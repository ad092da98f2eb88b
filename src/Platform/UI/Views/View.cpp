/*
 * Keeps the view tree and its geometry, and turns changes into redraws, layout passes and
 * animations at the window. The model fields take a new value at once, while presented_ holds what
 * an animation shows meanwhile. A geometry setter reads the shown value, invalidates the old
 * place, stores the new value, tells the window's animator and invalidates again, in that order.
 * Outside a window redraw requests are dropped, but a request for layout is remembered. The
 * setters defined here expect the main thread.
 */
#include "Platform/UI/Views/View.h"

#include "Platform/RunLoop/MainThreadCheck.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Views/LayoutProperty.h"

#include "Platform/UI/Views/ViewController.h"
#include "Platform/UI/Views/Window.h"

#include "Platform/UI/Constants.h"

#include <algorithm>

namespace Platform::UI {

namespace {

// Shares a change in length among the flexible parts of one axis in proportion to their
// lengths (equally when they are all zero).
void distribute(float delta, float& margin0, bool flex0, float& length, bool flexLength, float& margin1, bool flex1)
{
    // A fixed part counts as zero, so it adds no weight to the total.
    const float parts[3] = {flex0 ? margin0 : 0, flexLength ? length : 0, flex1 ? margin1 : 0};
    const int flexible = int(flex0) + int(flexLength) + int(flex1);
    if (flexible == 0)
        return;
    const float total = parts[0] + parts[1] + parts[2];
    auto share = [&](bool flex, float part) {
        // A delta of 30 over flexible parts of 10 and 20 gives them 10 and 20. When the total is
        // zero or less, proportions have no meaning and each flexible part takes an equal share.
        return !flex ? 0.0f : total > 0 ? delta * part / total : delta / static_cast<float>(flexible);
    };
    const float d0 = share(flex0, parts[0]), dl = share(flexLength, parts[1]), d1 = share(flex1, parts[2]);
    margin0 += d0;
    length += dl;
    margin1 += d1;
}

} // namespace

View::~View() = default;

std::shared_ptr<Responder> View::nextResponder() const
{
    if (auto controller = controller_.lock())
        return controller;
    return superview_.lock();
}

AffineTransform View::toSuperview() const
{
    // The bounds' centre goes to the origin, the transform acts there, and the result moves to
    // center_, so a view turns and scales about its middle. Bounds of (0, 0, 100, 50) centred at
    // (200, 100) without a transform send (0, 0) to (150, 75).
    return AffineTransform::translation(-(bounds_.origin.x + bounds_.size.width * 0.5f),
                                        -(bounds_.origin.y + bounds_.size.height * 0.5f))
        .concat(transform_)
        .concat(AffineTransform::translation(center_.x, center_.y));
}

Rect View::frame() const
{
    // The bounds' origin plays no part in the frame, so scrolling the content does not move the
    // view.
    if (transform_.isIdentity())
        return {center_.x - bounds_.size.width * 0.5f, center_.y - bounds_.size.height * 0.5f, bounds_.size.width,
                bounds_.size.height};
    return toSuperview().apply(bounds_);
}

void View::setFrame(const Rect& frame)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    setCenter({frame.origin.x + frame.size.width * 0.5f, frame.origin.y + frame.size.height * 0.5f});
    // Under a transform the frame is only a box around the view, and its size says nothing direct
    // about the bounds; then only the centre follows.
    if (transform_.isIdentity() && !(bounds_.size == frame.size))
        setBounds(Rect(bounds_.origin, frame.size));
}

void View::setBounds(const Rect& bounds)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    // Both the shown value and the old place must be taken before bounds_ changes, since without a
    // running animation the presented bounds are the model's and the old ones would be lost.
    const Rect shown = presentedBounds();
    const Size old = bounds_.size;
    invalidatePresentedFrame();
    bounds_ = bounds;
    animateChange(AnimatedProperty::Bounds, shown, bounds);
    // A change of origin alone, as in scrolling, neither resizes the subviews nor asks for layout.
    if (!(old == bounds.size))
        boundsSizeChanged(old);
    setNeedsDisplay();
}

void View::setCenter(Point center)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    const Point shown = presentedCenter();
    invalidatePresentedFrame();
    center_ = center;
    animateChange(AnimatedProperty::Center, shown, center);
    setNeedsDisplay();
}

void View::setTransform(const AffineTransform& transform)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    const AffineTransform shown = presentedTransform();
    invalidatePresentedFrame();
    transform_ = transform;
    animateChange(AnimatedProperty::Transform, shown, transform);
    setNeedsDisplay();
}

void View::animateChange(AnimatedProperty property, const AnimatedValue& shown, const AnimatedValue& to)
{
    if (Window* w = window())
        w->animator().propertyChanged(*this, property, shown, to);
}

AffineTransform View::presentedToSuperview() const
{
    // These are the steps of toSuperview on the presented values; a change to one belongs in the
    // other too.
    const Rect b = presentedBounds();
    const Point c = presentedCenter();
    return AffineTransform::translation(-(b.origin.x + b.size.width * 0.5f), -(b.origin.y + b.size.height * 0.5f))
        .concat(presentedTransform())
        .concat(AffineTransform::translation(c.x, c.y));
}

void View::invalidatePresentedFrame()
{
    // The superview is asked to redraw because the area the view leaves is the superview's to
    // fill. The presented geometry is used, as that is what the screen shows.
    if (auto parent = superview())
        parent->setNeedsDisplayInRect(presentedToSuperview().apply(presentedBounds()));
}

void View::setPresented(AnimatedProperty property, const AnimatedValue& value)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    // Invalidated before and after the switch, so that both the place left and the place reached
    // are redrawn. The value must hold the type that belongs to the property, or std::get throws.
    invalidatePresentedFrame();
    switch (property) {
    case AnimatedProperty::Center: presented_.center = std::get<Point>(value); break;
    case AnimatedProperty::Bounds: presented_.bounds = std::get<Rect>(value); break;
    case AnimatedProperty::Transform: presented_.transform = std::get<AffineTransform>(value); break;
    case AnimatedProperty::Alpha: presented_.alpha = std::get<float>(value); break;
    }
    invalidatePresentedFrame();
}

void View::clearPresented(AnimatedProperty property)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    // The view falls back to its model value, which may lie elsewhere, so both places are redrawn
    // here as well.
    invalidatePresentedFrame();
    switch (property) {
    case AnimatedProperty::Center: presented_.center.reset(); break;
    case AnimatedProperty::Bounds: presented_.bounds.reset(); break;
    case AnimatedProperty::Transform: presented_.transform.reset(); break;
    case AnimatedProperty::Alpha: presented_.alpha.reset(); break;
    }
    invalidatePresentedFrame();
}

void View::boundsSizeChanged(Size old)
{
    // bounds_ already has the new size, which is why the old one is passed along. The masks act at
    // once, and the layout pass that follows can still place the subviews differently.
    if (autoresizesSubviews_)
        resizeSubviews(old);
    setNeedsLayout();
}

void View::resizeSubviews(Size old)
{
    const float dw = bounds_.size.width - old.width, dh = bounds_.size.height - old.height;
    for (const auto& child : subviews_) {
        const unsigned m = child->autoresizing_;
        if (m == kAutoresizingNone)
            continue;
        Rect f = child->frame();
        // The far margins are not stored and are worked out from the old size: in a superview 200
        // wide, a child at 20 and 100 wide leaves 80 on the right.
        float right = old.width - f.origin.x - f.size.width, bottom = old.height - f.origin.y - f.size.height;
        // If that superview grows by 40, flexible left and right margins take 8 and 32, moving the
        // child to 28; a flexible width alone makes it 140 wide. The new right margin is not used
        // further, as origin and size settle the frame.
        distribute(dw, f.origin.x, m & kFlexibleLeftMargin, f.size.width, m & kFlexibleWidth, right,
                   m & kFlexibleRightMargin);
        distribute(dh, f.origin.y, m & kFlexibleTopMargin, f.size.height, m & kFlexibleHeight, bottom,
                   m & kFlexibleBottomMargin);
        child->setFrame(f);
    }
}

void View::attach(const Ptr& view, std::size_t index)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    if (!view || view.get() == this)
        return;
    // Noted before the view leaves its old superview, so that didMoveToWindow is called only when
    // the window differs. Reordering within one superview therefore calls nothing.
    Window* before = view->window();
    if (auto old = view->superview()) {
        auto& siblings = old->subviews_;
        // This runs also when the old superview is this view, so that a reordered view is not
        // listed twice.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), view), siblings.end());
        old->setNeedsDisplayInRect(view->frame());
    }
    view->superview_ = std::static_pointer_cast<View>(shared_from_this());
    // The index is limited to the size after the removal above. Bringing one of three subviews to
    // the front passes 3, which becomes 2, the end of the shortened list.
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), view);
    if (view->window() != before)
        view->notifyMovedToWindow();
    view->setNeedsDisplay();
}

void View::addSubview(const Ptr& view) { attach(view, subviews_.size()); }
void View::insertSubview(const Ptr& view, std::size_t index) { attach(view, index); }

void View::removeFromSuperview()
{
    TONEWELL_ASSERT_MAIN_THREAD();
    auto parent = superview();
    if (!parent)
        return;
    parent->setNeedsDisplayInRect(frame());
    const auto self = std::static_pointer_cast<View>(shared_from_this()); // alive until we return
    auto& siblings = parent->subviews_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    superview_.reset();
    // Called once superview_ is cleared, so that didMoveToWindow already finds the new state.
    // Unlike in attach, it is called even if the superview was in no window.
    notifyMovedToWindow();
}

void View::bringSubviewToFront(const Ptr& view)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    if (view && view->superview().get() == this)
        attach(view, subviews_.size());
}

void View::sendSubviewToBack(const Ptr& view)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    // The first subview is drawn first, beneath its siblings, and is the last to be hit.
    if (view && view->superview().get() == this)
        attach(view, 0);
}

void View::notifyMovedToWindow()
{
    didMoveToWindow();
    // This goes over the live list, so a child's didMoveToWindow must not add or remove subviews
    // of this view.
    for (const auto& child : subviews_)
        child->notifyMovedToWindow();
}

bool View::isDescendantOf(const View* ancestor) const
{
    // The walk starts at this view, so a view counts as its own descendant; a null ancestor gives
    // false.
    for (const View* v = this; v != nullptr; v = v->superview_.lock().get())
        if (v == ancestor)
            return true;
    return false;
}

Window* View::window() const
{
    // The question climbs to the top of the tree, where a class that overrides window() can
    // answer; a plain view at the top gives null.
    auto parent = superview();
    return parent ? parent->window() : nullptr;
}

View::Ptr View::viewWithTag(int tag)
{
    // The view itself comes before its subviews, which are searched depth first. Tags start at 0,
    // so looking for 0 on an untagged view finds that view.
    if (tag_ == tag)
        return std::static_pointer_cast<View>(shared_from_this());
    for (const auto& child : subviews_)
        if (auto found = child->viewWithTag(tag))
            return found;
    return nullptr;
}

void View::setHidden(bool hidden)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    if (hidden_ == hidden)
        return;
    hidden_ = hidden;
    if (auto parent = superview())
        parent->setNeedsDisplayInRect(frame());
}

void View::setAlpha(float alpha)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    const float shown = presentedAlpha();
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    animateChange(AnimatedProperty::Alpha, shown, alpha_);
    setNeedsDisplay();
}

void View::setClipsToBounds(bool clips)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    clips_ = clips;
    if (auto parent = superview())
        parent->setNeedsDisplayInRect(frame());
}

void View::setBackgroundColor(std::optional<Color> color)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    background_ = color;
    setNeedsDisplay();
}

View::Ptr View::hitTest(Point point)
{
    // A view that fails here takes its whole subtree with it, so by default a subview reaching
    // outside the bounds cannot be hit there, even when it is drawn. The model values are used, so
    // during an animation touches meet the view where it is going, not where it is shown.
    if (hidden_ || alpha_ < Constants::kHitAlphaThreshold || !interactive_ || !pointInside(point))
        return nullptr;
    // Backwards, because later subviews are drawn over earlier ones.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& child = *it;
        const auto inverse = child->toSuperview().inverted();
        // A transform without an inverse, such as a scale to zero, leaves no point in the child to
        // test.
        if (!inverse)
            continue;
        if (auto hit = child->hitTest(inverse->apply(point)))
            return hit;
    }
    return std::static_pointer_cast<View>(shared_from_this());
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    if (!recognizer)
        return;
    // A recognizer belongs to one view at a time. The removal resets view_, so it has to come
    // before the new view is stored.
    if (auto* old = recognizer->view(); old && old != this)
        old->removeGestureRecognizer(recognizer.get());
    recognizer->view_ = std::static_pointer_cast<View>(shared_from_this());
    // Adding a recognizer that is already here does not list it twice.
    if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) == recognizers_.end())
        recognizers_.push_back(recognizer);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    std::erase_if(recognizers_, [&](const auto& r) {
        if (r.get() != recognizer)
            return false;
        r->view_.reset();
        return true;
    });
}

namespace {

AffineTransform toRoot(const View* view)
{
    AffineTransform t;
    // Joins the steps upward, innermost first, and stops at the view without a superview, whose
    // own coordinates are the common ground for conversions. Two views can be converted between
    // only when they share that root.
    for (const View* v = view; v != nullptr && v->superview(); v = v->superview().get())
        t = t.concat(v->toSuperview());
    return t;
}

} // namespace

Point View::convertPointTo(Point point, const View* view) const
{
    const Point inRoot = toRoot(this).apply(point);
    if (view == nullptr)
        return inRoot;
    const auto inverse = toRoot(view).inverted();
    // If the target cannot be inverted, the point is returned in root coordinates.
    return inverse ? inverse->apply(inRoot) : inRoot;
}

Point View::convertPointFrom(Point point, const View* view) const
{
    const Point inRoot = view ? toRoot(view).apply(point) : point;
    const auto inverse = toRoot(this).inverted();
    return inverse ? inverse->apply(inRoot) : inRoot;
}

Rect View::convertRectTo(const Rect& rect, const View* view) const
{
    AffineTransform t = toRoot(this);
    if (view)
        if (auto inverse = toRoot(view).inverted())
            t = t.concat(*inverse);
    return t.apply(rect);
}

Rect View::convertRectFrom(const Rect& rect, const View* view) const
{
    AffineTransform t = view ? toRoot(view) : AffineTransform{};
    // As with points, a missing inverse leaves the result in root coordinates.
    if (auto inverse = toRoot(this).inverted())
        t = t.concat(*inverse);
    return t.apply(rect);
}

void View::draw(Canvas&) {}

void View::setNeedsDisplay() { setNeedsDisplayInRect(bounds_); }

void View::setNeedsDisplayInRect(const Rect& rect)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    // The window is given the area in its own coordinates, hence the conversion to the root.
    if (Window* w = window())
        w->invalidate(convertRectTo(rect, nullptr));
}

void View::setNeedsLayout()
{
    TONEWELL_ASSERT_MAIN_THREAD();
    // The flag stays set while the view is in no window, so the next layoutIfNeeded still does the
    // work.
    needsLayout_ = true;
    if (Window* w = window())
        w->scheduleLayout();
}

void View::layoutIfNeeded()
{
    TONEWELL_ASSERT_MAIN_THREAD();
    if (needsLayout_) {
        // Cleared before the call, so that a setNeedsLayout made during layoutSubviews is kept for
        // the next pass.
        needsLayout_ = false;
        layoutSubviews();
    }
    // Subviews come after their superview because its layout may resize them and set their flags.
    // They are visited even when this view needed nothing, as a flag is not passed upward.
    for (const auto& child : subviews_)
        child->layoutIfNeeded();
}

// Subclasses try their own keys first and hand the rest down to here, so false means that no class
// along the way knew the key.
bool View::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    if (key == "hidden")
        setHidden(value.boolean());
    else if (key == "alpha")
        setAlpha(value.number());
    else if (key == "backgroundColor")
        setBackgroundColor(value.color());
    else if (key == "userInteractionEnabled")
        setUserInteractionEnabled(value.boolean());
    else if (key == "clipsToBounds")
        setClipsToBounds(value.boolean());
    else if (key == "autoresizingMask")
        setAutoresizingMask(static_cast<unsigned>(value.integer()));
    else
        return false;
    return true;
}

} // namespace Platform::UI
