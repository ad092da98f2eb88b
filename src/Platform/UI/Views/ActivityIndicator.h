#pragma once
// The spinning wheel of twelve spokes shown while something loads. It turns one spoke per
// step on the main run loop while animating and hides when stopped unless told otherwise.
// Animating outside any window it stands still (nothing would see it turn) and costs the
// main thread no wake-ups; it turns again once it is in one.

#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/View.h"

namespace Platform::UI {

class ActivityIndicator : public View {
public:
    static constexpr int kSpokes = 12;
    static constexpr double kStepSeconds = 1.0 / 12.0;

    // 20 points square; large: 37.
    static std::shared_ptr<ActivityIndicator> make(bool large = false, Color color = Color::white(1));
    ActivityIndicator() { setUserInteractionEnabled(false); }

    std::string className() const override { return "ActivityIndicator"; }

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool on);
    int phase() const { return phase_; }

    void draw(Canvas& canvas) override;

protected:
    void didMoveToWindow() override;

private:
    // The step timer runs exactly while animating in a window.
    void followWindow();

    Color color_ = Color::white(1);
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
    int phase_ = 0;
    Platform::Timer timer_;
};

} // namespace Platform::UI
