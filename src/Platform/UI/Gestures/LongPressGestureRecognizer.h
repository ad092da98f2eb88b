#pragma once
// A continuous gesture: a touch held still for the minimum duration begins it; moving on
// changes it and lifting ends it. Moving too far before then fails it.

#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/GestureRecognizer.h"

namespace Platform::UI {

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    LongPressGestureRecognizer();

    double minimumPressDuration() const { return minimum_; }
    void setMinimumPressDuration(double seconds) { minimum_ = seconds; }
    float allowableMovement() const { return allowable_; }
    void setAllowableMovement(float points) { allowable_ = points; }

protected:
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void reset() override;

private:
    double minimum_;
    float allowable_;
    Platform::Timer timer_;
};

} // namespace Platform::UI
