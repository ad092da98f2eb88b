#include "MTK/Nxux/NXDelayedCalls.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>

NXDelayedCalls::NXDelayedCalls() : generation_(std::make_shared<int>(0)) {}
NXDelayedCalls::~NXDelayedCalls() = default;

void NXDelayedCalls::cancelAll() { generation_ = std::make_shared<int>(0); }

void NXDelayedCalls::performAfterDelay(double seconds, std::function<void()> call)
{
    std::weak_ptr<int> alive = generation_;
    const int ms = static_cast<int>(std::clamp(std::round(seconds * 1000.0), 0.0, 2147483647.0));
    auto start = [ms, alive, call = std::move(call)] {
        juce::Timer::callAfterDelay(ms, [alive, call] {
            if (!alive.expired())
                call();
        });
    };
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    if (messages != nullptr && messages->isThisTheMessageThread())
        start();
    else
        juce::MessageManager::callAsync(std::move(start));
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
