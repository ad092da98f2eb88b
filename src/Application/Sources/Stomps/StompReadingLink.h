#pragma once
// A display link that polls one live reading of a panel's model: made anew on start, paused
// (not dropped) while the effect is bypassed, dropped on stop. Main thread only.

#include "Platform/UI/Views/DisplayLink.h"

#include <functional>
#include <memory>

class StompReadingLink {
public:
    explicit StompReadingLink(int frameInterval) : interval_(frameInterval) {}

    // Drops any running link, then polls `tick` on every interval-th display refresh.
    void start(std::function<void()> tick);
    void stop() { link_.reset(); }
    void setPaused(bool paused);
    bool exists() const { return link_ != nullptr; }
    bool isRunning() const { return link_ && link_->isRunning(); }
    int frameInterval() const { return interval_; }

    // An engine reading as the screen may show it: a value that is not a number shows as 0.
    static float finite(float reading);

private:
    int interval_;
    std::unique_ptr<Platform::UI::DisplayLink> link_;
};
