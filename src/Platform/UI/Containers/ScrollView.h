#pragma once
// A view whose bounds move over a larger content: the content offset is the bounds' origin.
// A drag scrolls it (locked to one axis when directional lock is on and the drag starts
// mostly along one), past the edges at half the finger's pace when it bounces, and a flick
// decelerates, or, paging, lands on the nearest page in the flick's direction. Indicators
// show while it moves, over the content. It zooms the delegate's view by pinch or magnify within its scales.
//
// Delaying content touches, a still touch reaches the content after a short wait or when
// it ends; a move before then scrolls instead, and the content never sees the touch. Once
// the content has a touch, a drag cancels it and scrolls, unless the content is a control,
// which keeps it (touchesShouldCancelInContentView).

#include "Platform/UI/Views/DisplayLink.h"
#include "Platform/UI/Containers/ScrollViewDelegate.h"
#include "Platform/UI/Geometry/EdgeInsets.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Views/View.h"

namespace Platform::UI {

class PanGestureRecognizer;
class PinchGestureRecognizer;

class ScrollView : public View, public GestureRecognizerDelegate {
public:
    static std::shared_ptr<ScrollView> make(const Rect& frame);
    ScrollView();
    ~ScrollView() override;

    std::string className() const override { return "ScrollView"; }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return inset_; }
    void setContentInset(EdgeInsets inset);
    // Shows the rectangle (content coordinates), moving as little as it can.
    void scrollRectToVisible(const Rect& rect, bool animated);

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool on) { scrollEnabled_ = on; }
    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool on) { paging_ = on; }
    bool bounces() const { return bounces_; }
    void setBounces(bool on) { bounces_ = on; }
    bool isDirectionalLockEnabled() const { return lock_; }
    void setDirectionalLockEnabled(bool on) { lock_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsHorizontal_ = on; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool on) { showsVertical_ = on; }
    bool delaysContentTouches() const;
    void setDelaysContentTouches(bool on);
    bool canCancelContentTouches() const { return canCancel_; }
    void setCanCancelContentTouches(bool on) { canCancel_ = on; }

    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    bool isTracking() const { return tracking_; }
    // Whether the indicators are on screen now.
    bool areIndicatorsVisible() const { return indicatorsVisible_; }

    float minimumZoomScale() const { return minZoom_; }
    void setMinimumZoomScale(float scale) { minZoom_ = scale; }
    float maximumZoomScale() const { return maxZoom_; }
    void setMaximumZoomScale(float scale) { maxZoom_ = scale; }
    float zoomScale() const { return zoom_; }
    // Clamped to the scales; tells the delegate, though not again from inside its own call.
    void setZoomScale(float scale);
    bool isZooming() const { return zooming_; }

    void setDelegate(const std::shared_ptr<ScrollViewDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    PanGestureRecognizer& panGestureRecognizer() { return *pan_; }
    PinchGestureRecognizer& pinchGestureRecognizer() { return *pinch_; }

    // Whether a drag may take a touch the content already has; a control keeps it.
    virtual bool touchesShouldCancelInContentView(View& view);

    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;
    bool applyLayoutProperty(const std::string& key, const LayoutProperty& value) override;
    bool connectLayoutReference(const std::string& key, const std::shared_ptr<Responder>& object) override;
    void drawOverSubviews(Canvas& canvas) override;
    // Where the indicators are drawn, in the scroll view's bounds; empty when not shown.
    Rect verticalIndicatorRect() const;
    Rect horizontalIndicatorRect() const;

protected:
    void didMoveToWindow() override;
    // Called on every change of the offset, before the delegate hears of it.
    virtual void didScroll() {}

private:
    Point minimumOffset() const;
    Point maximumOffset() const;
    Point clamped(Point offset) const;
    void panned();
    void pinched();
    void endDrag(Point velocity);
    void startDeceleration(Point velocity);
    void animateOffset(Point to, double seconds, bool decelerated);
    void tick(double now);
    void stopMotion();
    void scrolled();
    void setIndicatorsVisible(bool on);

    Size contentSize_;
    EdgeInsets inset_;
    bool scrollEnabled_ = true, paging_ = false, bounces_ = true, lock_ = false;
    bool showsHorizontal_ = true, showsVertical_ = true, canCancel_ = true;
    bool dragging_ = false, decelerating_ = false, tracking_ = false, indicatorsVisible_ = false;
    enum class Axis { Both, Horizontal, Vertical } dragAxis_ = Axis::Both;
    Point dragStartOffset_;
    float minZoom_ = 1, maxZoom_ = 1, zoom_ = 1, pinchStartZoom_ = 1;
    bool zooming_ = false, inDidZoom_ = false;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<PinchGestureRecognizer> pinch_;

    // Motion without a finger: an animation to a point, or a deceleration.
    struct Motion {
        bool decelerating = false;
        Point from, to, velocity;
        double start = 0, seconds = 0, last = 0;
    } motion_;
    DisplayLink link_;
};

} // namespace Platform::UI
