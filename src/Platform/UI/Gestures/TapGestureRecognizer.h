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

protected:
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void reset() override;

private:
    int tapsRequired_ = 1;
    int taps_ = 0;
    Platform::Timer nextTap_;
};

} // namespace Platform::UI
