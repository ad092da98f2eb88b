#pragma once
// The tablet's reel-to-reel transport, drawn from film strips: the tape (25 frames a second
// of tape), the two wheels running the other way, and the lever that engages in six 0.04-s
// steps before the tape moves and walks back in as many after a stop (the tape stops at
// once). The film strips are the recorder layout's; the recorder re-aligns the position
// whenever the transport jumps. It only draws.

#include "MTK/Nxux/Widgets/UXKnob.h"
#include "Platform/RunLoop/Timer.h"

#include <array>
#include <memory>

class PadTapeAnimation {
public:
    static constexpr double kTickSeconds = 0.04;
    static constexpr int kFramesPerSecond = 25, kEngagedStep = 6;
    // The lever's film frame for each step from rest (0) to engaged (6).
    static constexpr std::array<int, 7> kLeverFrames{0, 4, 10, 12, 16, 20, 24};

    // Any of them may be null.
    void setFilmStrips(std::shared_ptr<UXKnob> tapeStrip, std::shared_ptr<UXKnob> wheelLeft,
                       std::shared_ptr<UXKnob> wheelRight, std::shared_ptr<UXKnob> recMechanism);

    void setPosition(float seconds, bool animate);
    float position() const { return position_; }
    void setTapeDuration(float /*seconds*/) {}
    void animateStart();
    void animateStop();
    int recMechanismFrame() const { return step_; }
    bool isTicking() const { return timer_.isRunning(); }

    std::shared_ptr<UXKnob> padTape, padWheelLeft, padWheelRight, padRecMechanism;

private:
    void updatePosition();
    void showLever(bool visible);
    void playTick();

    float position_ = 0;
    int step_ = 0;
    bool requestedPlay_ = false;
    Platform::Timer timer_;
};
