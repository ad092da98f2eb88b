#pragma once
// Delayed calls and plain timers on the message loop (main thread).
//
// NXDelayedCalls belongs to the object whose calls it schedules (a member): a call still
// pending when it is destroyed is dropped and freed with it, so a delayed call never
// reaches an object that is gone, and a loop that ends before its time leaks nothing.
// performAfterDelay may be called from any thread; the calls always run on the message
// thread, where the owner is destroyed and cancelAll is called.
//
// The timer-variable helpers keep a timer in a std::unique_ptr<NXTimer> the caller owns.

#include "MTK/Nxux/NXTimer.h"

#include <functional>
#include <memory>

class NXDelayedCalls {
public:
    NXDelayedCalls();
    ~NXDelayedCalls();
    NXDelayedCalls(const NXDelayedCalls&) = delete;
    NXDelayedCalls& operator=(const NXDelayedCalls&) = delete;

    void performAfterDelay(double seconds, std::function<void()> call);
    // After 0.1 s.
    void performSmallDelay(std::function<void()> call) { performAfterDelay(0.1, std::move(call)); }
    // Drops every pending call.
    void cancelAll();

private:
    struct Pending;
    struct State;
    // Owns the pending calls; a call posted from another thread holds it weakly until it
    // reaches the message thread.
    std::shared_ptr<State> state_;
};

namespace NXTimers {

using TimerVariable = std::unique_ptr<NXTimer>;

// A started one-shot or repeating timer.
TimerVariable scheduleTimerOnceDelay(double seconds, NXTimer::Call call);
TimerVariable scheduleTimerRepeatDelay(double seconds, NXTimer::Call call);
// Stops the timer the variable holds, if any, and clears the variable.
void unscheduleTimer(TimerVariable& timer);
void toggleTimerOff(TimerVariable& timer);
// On: starts a repeating timer when the variable is empty; off: toggleTimerOff.
void toggle(bool on, TimerVariable& timer, double seconds, NXTimer::Call call);
void timerOn(TimerVariable& timer, double seconds, NXTimer::Call call);

} // namespace NXTimers
