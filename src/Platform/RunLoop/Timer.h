#pragma once
// A timer on a run loop: once or repeating, restartable, stopped when destroyed (also from
// inside its own call). It holds its loop weakly, so it may outlive a virtual clock.

#include "Platform/RunLoop/RunLoop.h"

#include <functional>
#include <memory>

namespace Platform {

class Timer {
public:
    using Call = std::function<void()>;

    Timer() = default;
    ~Timer() { stop(); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Main thread. Restarts when already running. The first call comes after one interval.
    void start(double intervalSeconds, bool repeats, Call call, RunLoop& loop = RunLoop::main());
    void stop();
    bool isRunning() const;

private:
    std::weak_ptr<RunLoop> loop_;
    RunLoop::EntryId id_ = 0;
};

} // namespace Platform
