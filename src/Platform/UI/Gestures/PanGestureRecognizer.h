#pragma once
// A continuous gesture of a touch moving: begins once it has moved far enough from where it
// went down, changes with each move, ends when lifted. Translation is measured from where
// the touch went down; velocity over its latest moves, in points per second (none once the
// touch has stood still a while).

#include "Platform/UI/Views/GestureRecognizer.h"

#include <deque>

namespace Platform::UI {

class PanGestureRecognizer : public GestureRecognizer {
public:
    PanGestureRecognizer();

    float startDistance() const { return startDistance_; }
    void setStartDistance(float points) { startDistance_ = points; }

    // In the coordinates of the view (the window when null).
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    Point velocityInView(const View* view) const;

protected:
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void reset() override;

private:
    void sample();
    float startDistance_;
    Point start_; // in the window
    struct Sample {
        double time;
        Point at;
    };
    std::deque<Sample> samples_;
};

} // namespace Platform::UI
