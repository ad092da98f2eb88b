#pragma once
// A rectangle of the interface with its own coordinates (bounds), placed in its superview by
// its centre and transform; it draws itself and then its subviews in order. Views are held
// by shared_ptr; a view knows its superview and controller only weakly.

#include "Platform/UI/Views/AnimatedValue.h"
#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Geometry/AffineTransform.h"
#include "Platform/UI/Geometry/Color.h"
#include "Platform/UI/Geometry/Rect.h"
#include "Platform/UI/Views/Responder.h"

#include <memory>
#include <optional>
#include <vector>

namespace Platform::UI {

class GestureRecognizer;
class LayoutProperty;
class ViewController;
class Window;

// Which edges and sizes follow the superview when its bounds change.
enum AutoresizingMask : unsigned {
    kAutoresizingNone = 0,
    kFlexibleLeftMargin = 1 << 0,
    kFlexibleWidth = 1 << 1,
    kFlexibleRightMargin = 1 << 2,
    kFlexibleTopMargin = 1 << 3,
    kFlexibleHeight = 1 << 4,
    kFlexibleBottomMargin = 1 << 5,
};

class View : public Responder {
public:
    using Ptr = std::shared_ptr<View>;

    static Ptr make(const Rect& frame = {})
    {
        auto v = std::make_shared<View>();
        v->setFrame(frame);
        return v;
    }
    View() = default;
    ~View() override;

    std::string className() const override { return "View"; }
    std::shared_ptr<Responder> nextResponder() const override;

    // Geometry. The frame is the bounds' box in the superview, through the transform.
    Rect frame() const;
    void setFrame(const Rect& frame);
    const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& transform);
    unsigned autoresizingMask() const { return autoresizing_; }
    void setAutoresizingMask(unsigned mask) { autoresizing_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

    // Tree.
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<Ptr>& subviews() const { return subviews_; }
    void addSubview(const Ptr& view);
    void insertSubview(const Ptr& view, std::size_t index);
    void removeFromSuperview();
    void bringSubviewToFront(const Ptr& view);
    void sendSubviewToBack(const Ptr& view);
    bool isDescendantOf(const View* ancestor) const;
    virtual Window* window() const;
    Window* responderWindow() const override { return window(); }
    Ptr viewWithTag(int tag);

    // Looks.
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    bool clipsToBounds() const { return clips_; }
    void setClipsToBounds(bool clips);
    std::optional<Color> backgroundColor() const { return background_; }
    void setBackgroundColor(std::optional<Color> color);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Touches.
    bool isUserInteractionEnabled() const { return interactive_; }
    void setUserInteractionEnabled(bool on) { interactive_ = on; }
    // The deepest visible, interactive view under a point in this view's coordinates.
    virtual Ptr hitTest(Point point);
    virtual bool pointInside(Point point) const { return bounds_.contains(point); }

    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // Coordinates between views of one window; a null view means the window.
    Point convertPointTo(Point point, const View* view) const;
    Point convertPointFrom(Point point, const View* view) const;
    Rect convertRectTo(const Rect& rect, const View* view) const;
    Rect convertRectFrom(const Rect& rect, const View* view) const;
    // This view's coordinates to its superview's, and back.
    AffineTransform toSuperview() const;

    // What the screen shows while an animation moves a property; the model value otherwise.
    Point presentedCenter() const { return presented_.center.value_or(center_); }
    Rect presentedBounds() const { return presented_.bounds.value_or(bounds_); }
    AffineTransform presentedTransform() const { return presented_.transform.value_or(transform_); }
    float presentedAlpha() const { return presented_.alpha.value_or(alpha_); }
    AffineTransform presentedToSuperview() const;
    void setPresented(AnimatedProperty property, const AnimatedValue& value);
    void clearPresented(AnimatedProperty property);

    // Drawing: what the view draws of its own, in its bounds, under its subviews.
    virtual void draw(Canvas& canvas);
    // A shape its own drawing and its subviews are cut to, in its bounds' coordinates (a
    // round mask); none by default.
    virtual std::optional<Path> contentClipPath() const { return std::nullopt; }
    // What the view draws over its subviews (a scroll view's indicators).
    virtual void drawOverSubviews(Canvas&) {}
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const Rect& rect);

    // Layout.
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    void layoutIfNeeded();

    std::shared_ptr<ViewController> viewController() const { return controller_.lock(); }

    // Layout files: sets a property by its key; false when the view has no such property.
    virtual bool applyLayoutProperty(const std::string& key, const LayoutProperty& value);
    // Sets "delegate" or "dataSource" to an object of the layout; false when the view takes no
    // such reference or the object is of the wrong kind.
    virtual bool connectLayoutReference(const std::string& /*key*/, const std::shared_ptr<Responder>& /*object*/)
    {
        return false;
    }

protected:
    virtual void didMoveToWindow() {}

private:
    friend class ViewController;
    void boundsSizeChanged(Size old);
    // Inside an animation, shows the change moving from what was shown.
    void animateChange(AnimatedProperty property, const AnimatedValue& shown, const AnimatedValue& to);
    void invalidatePresentedFrame();
    void resizeSubviews(Size old);
    void attach(const Ptr& view, std::size_t index);
    void notifyMovedToWindow();

    Rect bounds_;
    Point center_;
    AffineTransform transform_;
    unsigned autoresizing_ = kAutoresizingNone;
    bool autoresizesSubviews_ = true;
    std::weak_ptr<View> superview_;
    std::vector<Ptr> subviews_;
    std::weak_ptr<ViewController> controller_;
    bool hidden_ = false;
    float alpha_ = 1.0f;
    bool clips_ = false;
    std::optional<Color> background_;
    int tag_ = 0;
    bool interactive_ = true;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    bool needsLayout_ = true;
    struct Presented {
        std::optional<Point> center;
        std::optional<Rect> bounds;
        std::optional<AffineTransform> transform;
        std::optional<float> alpha;
    } presented_;
};

} // namespace Platform::UI
