#include "MTK/Nxux/NXDelayedCalls.h"

#include "Platform/RunLoop/RunLoop.h"

NXDelayedCalls::NXDelayedCalls() : generation_(std::make_shared<int>(0)) {}
NXDelayedCalls::~NXDelayedCalls() { cancelAll(); }

void NXDelayedCalls::cancelAll()
{
    // Calls handed over from other threads may still arrive: they find the old generation gone.
    generation_ = std::make_shared<int>(0);
    auto& loop = Platform::RunLoop::main();
    if (loop.isMainThread())
        loop.cancelPerforms(this);
}

void NXDelayedCalls::performAfterDelay(double seconds, std::function<void()> call)
{
    std::weak_ptr<int> alive = generation_;
    Platform::RunLoop::main().performAfter(seconds, this, 0, [alive, call = std::move(call)] {
        if (!alive.expired())
            call();
    });
}

namespace NXTimers {

TimerVariable scheduleTimerOnceDelay(double seconds, NXTimer::Call call)
{
    return NXTimer::runOnceOnTarget(std::move(call), seconds);
}

TimerVariable scheduleTimerRepeatDelay(double seconds, NXTimer::Call call)
{
    auto timer = NXTimer::createOnTarget(std::move(call), seconds);
    timer->runInRunLoopCommonModes();
    return timer;
}

void unscheduleTimer(TimerVariable& timer)
{
    if (timer)
        timer->stop();
    timer.reset();
}

void toggleTimerOff(TimerVariable& timer) { unscheduleTimer(timer); }

void toggle(bool on, TimerVariable& timer, double seconds, NXTimer::Call call)
{
    if (on)
        timerOn(timer, seconds, std::move(call));
    else
        toggleTimerOff(timer);
}

void timerOn(TimerVariable& timer, double seconds, NXTimer::Call call)
{
    if (!timer)
        timer = scheduleTimerRepeatDelay(seconds, std::move(call));
}

} // namespace NXTimers
