/*
 * Steps a small state machine on a repeating timer: requestedPlay_ says which way to go, step_
 * where the lever stands, position_ what the tape and wheels show. animateStart and animateStop
 * record the wish; playTick carries it out and stops the timer itself once the lever is back at
 * rest.
 */
#include "Application/Sources/Recorder/PadTapeAnimation.h"

#include <cmath>

void PadTapeAnimation::setFilmStrips(std::shared_ptr<UXKnob> tapeStrip, std::shared_ptr<UXKnob> wheelLeft,
                                     std::shared_ptr<UXKnob> wheelRight, std::shared_ptr<UXKnob> recMechanism)
{
    padTape = std::move(tapeStrip);
    padWheelLeft = std::move(wheelLeft);
    padWheelRight = std::move(wheelRight);
    padRecMechanism = std::move(recMechanism);
    for (const auto& strip : {padTape, padWheelLeft, padWheelRight, padRecMechanism})
        if (strip)
            strip->setPrefersIntegerControlValues(true);
    updatePosition();
}

void PadTapeAnimation::updatePosition()
{
    // At -0.1 s the floor of -2.5 is -3 and the modulo gives frame 22, with the wheels at 24 - 22
    // = 2.
    const double frames = std::floor(static_cast<double>(position_) * kFramesPerSecond);
    // Non-negative modulo: a position before the start still shows a frame of the strip.
    const int f = static_cast<int>(frames - std::floor(frames / kFramesPerSecond) * kFramesPerSecond);
    if (padTape)
        padTape->setValue(static_cast<float>(f));
    for (const auto& wheel : {padWheelLeft, padWheelRight})
        if (wheel)
            wheel->setValue(static_cast<float>(kFramesPerSecond - 1 - f));
}

void PadTapeAnimation::setPosition(float seconds, bool)
{
    // NaN or infinity would make the later cast to int undefined.
    position_ = std::isfinite(seconds) ? seconds : 0.0f;
    updatePosition();
}

void PadTapeAnimation::animateStart()
{
    requestedPlay_ = true;
    // A restart while the lever walks back finds the timer running and engages from the current
    // step.
    if (!timer_.isRunning())
        timer_.start(kTickSeconds, true, [this] { playTick(); });
}

void PadTapeAnimation::animateStop() { requestedPlay_ = false; }

void PadTapeAnimation::showLever(bool visible)
{
    if (!padRecMechanism)
        return;
    padRecMechanism->setValue(static_cast<float>(kLeverFrames[static_cast<std::size_t>(step_)]));
    padRecMechanism->setHidden(!visible);
}

void PadTapeAnimation::playTick()
{
    if (requestedPlay_) {
        if (step_ < kEngagedStep) {
            ++step_;
            // The engaged lever is part of the tape picture.
            showLever(step_ < kEngagedStep);
        }
        // Not an else: the tick that reaches step 6 also moves the tape by its first 0.04 s, one
        // frame.
        if (step_ == kEngagedStep) {
            position_ += static_cast<float>(kTickSeconds);
            updatePosition();
        }
        return;
    }
    if (step_ >= 1) {
        --step_;
        showLever(true);
    }
    if (step_ == 0)
        timer_.stop();
}
