#include "MTK/Nxux/NXDelayedCalls.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <vector>

// One pending call: a message-thread timer that hands itself back to the caller when it fires.
struct NXDelayedCalls::Pending final : juce::Timer {
    Pending(State& owner, std::function<void()> call) : owner_(owner), call_(std::move(call)) {}
    void timerCallback() override;

    State& owner_;
    std::function<void()> call_;
};

struct NXDelayedCalls::State {
    std::vector<std::unique_ptr<Pending>> pending;

    std::unique_ptr<Pending> Take(Pending* call)
    {
        const auto it = std::find_if(pending.begin(), pending.end(), [call](const auto& p) { return p.get() == call; });
        if (it == pending.end())
            return nullptr;
        std::unique_ptr<Pending> taken = std::move(*it);
        pending.erase(it);
        return taken;
    }
};

void NXDelayedCalls::Pending::timerCallback()
{
    stopTimer();
    // Out of the owner's list before the call runs, since the call may cancel or destroy
    // the owner; freed when the call returns, as nothing touches it after that.
    const std::unique_ptr<Pending> self = owner_.Take(this);
    const std::function<void()> call = std::move(call_);
    if (call)
        call();
}

NXDelayedCalls::NXDelayedCalls() : state_(std::make_shared<State>()) {}
NXDelayedCalls::~NXDelayedCalls() = default;

// A new state drops the pending calls with the old one, and the calls still on their way
// from other threads with it.
void NXDelayedCalls::cancelAll() { state_ = std::make_shared<State>(); }

void NXDelayedCalls::performAfterDelay(double seconds, std::function<void()> call)
{
    const int ms = static_cast<int>(std::clamp(std::round(seconds * 1000.0), 0.0, 2147483647.0));
    auto start = [ms, alive = std::weak_ptr<State>(state_), call = std::move(call)]() mutable {
        const auto state = alive.lock();
        if (!state)
            return;
        state->pending.push_back(std::make_unique<Pending>(*state, std::move(call)));
        state->pending.back()->startTimer(std::max(ms, 1));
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
