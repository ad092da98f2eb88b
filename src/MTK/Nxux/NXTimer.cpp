/*
 * Holds a call and an interval and drives one platform timer with them. run and runOnce set the
 * flags and start it through schedule; it comes back through tick, which settles the flags and
 * then makes the call. Both do nothing while the timer is running, so the stopRun functions stop
 * it first.
 */
#include "MTK/Nxux/NXTimer.h"

#include <algorithm>

namespace {
// The shortest interval a timer runs at, as the message loop's millisecond timers did.
constexpr double kMinimumIntervalSeconds = 0.001;
} // namespace

NXTimer::NXTimer() = default;
NXTimer::NXTimer(Call call, double intervalSeconds) : call_(std::move(call)), interval_(intervalSeconds) {}
NXTimer::~NXTimer() { stop(); }

std::unique_ptr<NXTimer> NXTimer::runOnceOnTarget(Call call, double delaySeconds)
{
    auto timer = createOnTarget(std::move(call), delaySeconds);
    timer->runOnce();
    return timer;
}

void NXTimer::schedule()
{
    // The default interval of 0 thus becomes 0.001 seconds.
    timer_.start(std::max(interval_, kMinimumIntervalSeconds), !once_, [this] { tick(); });
}

void NXTimer::run()
{
    if (running_)
        return;
    running_ = true;
    once_ = false;
    schedule();
}

void NXTimer::runOnce()
{
    if (running_)
        return;
    running_ = true;
    once_ = true;
    schedule();
}

void NXTimer::stop()
{
    if (!running_)
        return;
    timer_.stop();
    running_ = false;
    once_ = false;
}

void NXTimer::stopRun()
{
    stop();
    run();
}

void NXTimer::stopRunOnce()
{
    stop();
    runOnce();
}

void NXTimer::stopRunWithInterval(double seconds)
{
    // The interval is read only in schedule, so a running timer takes up a new one only when
    // restarted.
    interval_ = seconds;
    stopRun();
}

void NXTimer::stopRunOnceWithInterval(double seconds)
{
    interval_ = seconds;
    stopRunOnce();
}

void NXTimer::dismiss()
{
    stop();
    call_ = nullptr;
}

void NXTimer::tick()
{
    if (once_) {
        running_ = false;
        once_ = false;
    }
    if (call_) {
        const Call call = call_; // the call may replace or dismiss it, or destroy this timer
        call();
    }
}
