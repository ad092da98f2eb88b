#include "MTK/Nxux/NXTimer.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>

class NXTimer::Driver final : public juce::Timer {
public:
    explicit Driver(NXTimer& owner) : owner_(owner) {}
    ~Driver() override { stopTimer(); }
    void timerCallback() override { owner_.tick(); }

private:
    NXTimer& owner_;
};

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
    if (!timer_)
        timer_ = std::make_unique<Driver>(*this);
    const double ms = std::round(interval_ * 1000.0);
    timer_->startTimer(static_cast<int>(std::clamp(ms, 1.0, 2147483647.0)));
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
    if (timer_)
        timer_->stopTimer();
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
        onceTick();
        return;
    }
    if (call_) {
        const Call call = call_; // the call may replace or dismiss it
        call();
    }
}

void NXTimer::onceTick()
{
    timer_->stopTimer();
    running_ = false;
    once_ = false;
    if (call_) {
        const Call call = call_;
        call();
    }
}
