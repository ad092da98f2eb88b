#pragma once
// A discrete gesture: a touch that travels the swipe distance in one of the permitted
// directions, mostly along it, within the swipe time.

#include "Platform/UI/Views/GestureRecognizer.h"

namespace Platform::UI {

enum SwipeDirection : unsigned { kSwipeRight = 1, kSwipeLeft = 2, kSwipeUp = 4, kSwipeDown = 8 };

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    unsigned direction() const { return direction_; }
    void setDirection(unsigned directions) { direction_ = directions; }
    // The direction the recognized swipe went.
    unsigned recognizedDirection() const { return recognized_; }

protected:
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void reset() override { recognized_ = 0; }

private:
    unsigned direction_ = kSwipeRight;
    unsigned recognized_ = 0;
    Point start_;
    double startTime_ = 0;
};

} // namespace Platform::UI
