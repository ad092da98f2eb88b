#pragma once
// The run loop's real clock: seconds on the steady clock, woken by one timer re-armed to
// the earliest due entry (a timer descriptor the JUCE message loop sleeps on), and by the
// message loop for work posted from other threads.
// The main loop it drives lives as long as the JUCE message machinery: it is torn down with
// it and made again on next use.

#include "Platform/RunLoop/RunLoop.h"

#include <memory>

namespace Platform {

class RealClock final : public RunLoop::Driver {
public:
    RealClock();
    ~RealClock() override;

    static RunLoop& mainLoop();
    // Binds the clock to the loop it wakes.
    void attach(std::weak_ptr<RunLoop> loop);

    double now() const override;
    bool isMainThread() const override;
    void rearm(std::optional<double> earliest) override;
    void wakeForPosts() override;

private:
    class Wakeup;
    std::unique_ptr<Wakeup> wakeup_;
    std::weak_ptr<RunLoop> loop_;
};

} // namespace Platform
