#pragma once
// The phone's cassette: the tape on the two reels (each cropped to half its diameter) and
// the two hubs, which turn 0.47 turns a second counter-clockwise with the tape's time, the
// second 100 degrees ahead of the first. Once started it advances on its own 0.04-s timer;
// the recorder re-aligns it whenever the transport jumps. It only draws.

#include "Application/Sources/Recorder/CircleCropView.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/ImageView.h"

#include <memory>

class TapeCassetteView : public Platform::UI::View {
public:
    static constexpr double kTickSeconds = 0.04;
    static constexpr float kTurnsPerSecond = 0.47f, kSecondRotorDegrees = 100.0f, kTapeDiameter = 0.5f;

    TapeCassetteView();
    std::string className() const override { return "TapeCassetteView"; }

    // Seconds of tape; the flag has no effect.
    void setPosition(float seconds, bool animate);
    float position() const { return position_; }
    // Accepted and ignored: the tape does not grow or shrink with the project.
    void setTapeDuration(float /*seconds*/) {}
    void animateStart();
    void animateStop();
    bool isAnimating() const { return timer_.isRunning(); }
    // The first hub's angle for a tape time, in degrees.
    static float rotorDegrees(float seconds) { return seconds * -360.0f * kTurnsPerSecond; }

    std::shared_ptr<CircleCropView> tape1, tape2;
    std::shared_ptr<Platform::UI::ImageView> rotor1, rotor2;

    void awakeFromLayout() override;
    void layoutSubviews() override;

private:
    void applyTapeRotationForSeconds(float seconds);
    void playTick();

    float position_ = 0;
    Platform::Timer timer_;
};
