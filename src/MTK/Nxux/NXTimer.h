#pragma once
// A restartable timer on the main run loop. It is idle, running
// repeatedly, or running once; a one-shot returns to idle before it calls, so the call may
// start it again. The call runs on the main thread. Destroying the timer stops it (also
// from inside its own call).
//
// The run loop here has no modes: run and runInRunLoopCommonModes behave alike (the timer
// keeps firing while the interface tracks a touch).

#include "Platform/RunLoop/Timer.h"

#include <functional>
#include <memory>

class NXTimer {
public:
    using Call = std::function<void()>;

    NXTimer();
    explicit NXTimer(Call call, double intervalSeconds = 0.0);
    ~NXTimer();
    NXTimer(const NXTimer&) = delete;
    NXTimer& operator=(const NXTimer&) = delete;

    static std::unique_ptr<NXTimer> create() { return std::make_unique<NXTimer>(); }
    static std::unique_ptr<NXTimer> createOnTarget(Call call, double intervalSeconds = 0.0)
    {
        return std::make_unique<NXTimer>(std::move(call), intervalSeconds);
    }
    // Created with the delay as its interval, and started once.
    static std::unique_ptr<NXTimer> runOnceOnTarget(Call call, double delaySeconds);

    // Unless running: repeats the call every interval.
    void run();
    void runInRunLoopCommonModes() { run(); }
    // Unless running: calls once after the interval.
    void runOnce();
    void stop();
    void stopRun();
    void stopRunOnce();
    void stopRunWithInterval(double seconds);
    void stopRunOnceWithInterval(double seconds);
    bool isRunning() const { return running_; }
    bool isOnce() const { return once_; }
    // Stops and forgets the call.
    void dismiss();

    const Call& callTarget() const { return call_; }
    void setCallTarget(Call call) { call_ = std::move(call); }
    double interval() const { return interval_; }
    void setInterval(double seconds) { interval_ = seconds; }

private:
    void tick();
    void schedule();

    Platform::Timer timer_;
    Call call_;
    double interval_ = 0.0;
    bool running_ = false;
    bool once_ = false;
};
