#pragma once
// One finger on the screen, from its first contact to its end. It stays with the view it
// first hit, wherever it moves.

#include "Platform/UI/Geometry/Point.h"

#include <memory>

namespace Platform::UI {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
public:
    TouchPhase phase() const { return phase_; }
    int tapCount() const { return tapCount_; }
    double timestamp() const { return timestamp_; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    std::shared_ptr<Window> window() const { return window_.lock(); }

    // In the view's own coordinates; in the window's when the view is null.
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;
    // The largest distance on either axis from where the touch began.
    float movement() const { return movement_; }
    // The view has been told of the touch (a recognizer may hold it back first).
    bool isDeliveredToView() const { return delivered_; }

private:
    friend class Window;
    TouchPhase phase_ = TouchPhase::Began;
    int tapCount_ = 1;
    double timestamp_ = 0;
    Point location_, previous_, start_;
    float movement_ = 0;
    bool delivered_ = false;
    std::weak_ptr<View> view_;
    std::weak_ptr<Window> window_;
};

} // namespace Platform::UI
