#pragma once
// A call on every n-th refresh of the display (60 a second), on the main run loop, with the
// time of the refresh.

#include "Platform/RunLoop/Timer.h"

#include <functional>

namespace Platform::UI {

class DisplayLink {
public:
    using Call = std::function<void(double timestamp)>;

    explicit DisplayLink(Call call) : call_(std::move(call)) {}
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    // Every `interval` refreshes; below 1 counts as 1. Takes effect at once when running.
    void setFrameInterval(int interval);
    int frameInterval() const { return interval_; }
    void start();
    void stop() { timer_.stop(); }
    bool isRunning() const { return timer_.isRunning(); }

private:
    Call call_;
    int interval_ = 1;
    Platform::Timer timer_;
};

} // namespace Platform::UI
