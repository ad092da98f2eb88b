#pragma once
// A discrete gesture: the required number of taps, each a touch that goes down and up without
// moving far, each beginning within the tap-series time of the last one ending.

#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/GestureRecognizer.h"

namespace Platform::UI {

class TapGestureRecognizer : public GestureRecognizer {
public:
    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = std::max(1, taps); }
    // A touch held down longer than this is no tap, and the gesture fails at once (a long
    // press waiting for it goes ahead); 0, the default: a tap may be held for any time.
    double maximumPressDuration() const { return maximumPress_; }
    void setMaximumPressDuration(double seconds) { maximumPress_ = std::max(0.0, seconds); }

protected:
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void reset() override;

private:
    int tapsRequired_ = 1;
    int taps_ = 0;
    double maximumPress_ = 0;
    Platform::Timer nextTap_;
    Platform::Timer held_;
};

} // namespace Platform::UI
