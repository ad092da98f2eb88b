#pragma once
// The main screen's start of playback: the engine's play half a second after the screen was
// built, on the main run loop, whether or not the interface is complete by then.

#include "MTK/Nxux/NXTimer.h"

#include <functional>
#include <memory>

class DelayedPlayback {
public:
    static constexpr double kDelaySeconds = 0.5;

    // Scheduled at once; dropped when this goes first.
    explicit DelayedPlayback(std::function<void()> play)
        : play_(std::move(play)), timer_(NXTimer::runOnceOnTarget([this] { play_(); }, kDelaySeconds))
    {
    }

    bool isPending() const { return timer_->isRunning(); }
    // Plays now instead (an offline render waits for nothing); nothing once played.
    void playNow()
    {
        if (!isPending())
            return;
        timer_->stop();
        play_();
    }

private:
    std::function<void()> play_;
    std::unique_ptr<NXTimer> timer_;
};
