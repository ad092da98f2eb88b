#pragma once
// A run loop on virtual time, installed as the main loop while it lives. Time starts at 0
// and moves only when advanced: every entry due on the way runs at its own time, in order,
// including entries added by those calls. The thread that made it is the main thread.

#include "Platform/RunLoop/RunLoop.h"

#include <memory>

namespace Platform {

class VirtualClock {
public:
    VirtualClock();
    ~VirtualClock();
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    RunLoop& loop() { return *loop_; }
    double now() const;
    void advance(double seconds);
    void advanceTo(double time);
    // Work posted from other threads and entries due now, without moving time.
    void runPending() { advance(0.0); }

private:
    class Driver;
    Driver* driver_;
    std::shared_ptr<RunLoop> loop_;
    RunLoop* previous_;
};

} // namespace Platform
