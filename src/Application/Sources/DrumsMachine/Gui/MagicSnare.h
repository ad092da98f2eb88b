#pragma once
// The snare that plays while a random song is made: a 20-frame film strip run three times at
// 50 frames a second (60 frames, 1.2 s) on a display link, telling its delegate when it starts
// and when it stops. It takes no touches.

#include "Application/Sources/DrumsMachine/Gui/TWDrumsDelegates.h"
#include "MTK/Nxux/Widgets/UXKnob.h"
#include "Platform/UI/Views/DisplayLink.h"

#include <memory>

class MagicSnare : public UXKnob {
public:
    static constexpr int kStripFrames = 20;
    static constexpr int kRunFrames = 60;
    static constexpr double kFrameSeconds = 0.02;

    // The tall strips on a 4-inch phone or a tablet.
    static std::shared_ptr<MagicSnare> make(const Platform::UI::Rect& frame, bool fourInchOrPad);
    MagicSnare();
    ~MagicSnare() override;
    std::string className() const override { return "MagicSnare"; }

    void startAnimation();
    // The animation always ends by itself at its last frame.
    void slowStopAnimation() {}
    void fullStopAnimation();

    bool isAnimating() const { return displayLink_ != nullptr; }
    int animationFrame() const { return animationFrame_; }
    void setDelegate(const std::shared_ptr<MagicSnareDelegate>& delegate) { delegate_ = delegate; }

private:
    void displayTick(double now);

    std::unique_ptr<Platform::UI::DisplayLink> displayLink_;
    int animationFrame_ = 0;
    std::weak_ptr<MagicSnareDelegate> delegate_;
    double nextFrameTime_ = 0;
    double slowDownFromTime_ = 0;
    double frameDuration_ = kFrameSeconds;
};
