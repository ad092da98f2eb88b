/*
 * Drives a run loop from a stored number instead of a real clock, stepping that number to each due
 * time before running the entry. The driver's wake hooks do nothing because advancing looks for
 * work itself.
 */
#include "Platform/RunLoop/VirtualClock.h"

#include <algorithm>
#include <thread>

namespace Platform {

class VirtualClock::Driver final : public RunLoop::Driver {
public:
    double now() const override { return time; }
    bool isMainThread() const override { return std::this_thread::get_id() == owner; }
    void rearm(std::optional<double>) override {}
    void wakeForPosts() override {}

    double time = 0.0;
    std::thread::id owner = std::this_thread::get_id();
};

VirtualClock::VirtualClock()
{
    auto driver = std::make_unique<Driver>();
    driver_ = driver.get();
    loop_ = std::make_shared<RunLoop>(std::move(driver));
    previous_ = RunLoop::installed();
    RunLoop::install(loop_.get());
}

// Puts back the loop found at construction, so nested clocks must be destroyed in reverse order.
VirtualClock::~VirtualClock() { RunLoop::install(previous_); }

double VirtualClock::now() const { return driver_->time; }

void VirtualClock::advance(double seconds) { advanceTo(driver_->time + std::max(0.0, seconds)); }

void VirtualClock::advanceTo(double time)
{
    loop_->runPosted();
    // The earliest time is read afresh each round, since calls may add entries. Advancing from 0
    // to 1 with a 0.4 repeat runs it at 0.4 and 0.8, then leaves the time at 1.
    while (auto due = loop_->earliestDue()) {
        if (*due > time)
            break;
        driver_->time = std::max(driver_->time, *due);
        loop_->runEarliestDueBy(driver_->time);
    }
    driver_->time = std::max(driver_->time, time);
    loop_->runPosted();
}

} // namespace Platform
