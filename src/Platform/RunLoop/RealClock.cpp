#include "Platform/RunLoop/RealClock.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <poll.h>
#include <stdexcept>
#include <sys/timerfd.h>
#include <unistd.h>

namespace Platform {

namespace {

// The real main loop, deleted with the JUCE message machinery so that no JUCE timer
// outlives it.
class MainLoopHolder final : public juce::DeletedAtShutdown {
public:
    MainLoopHolder()
    {
        auto clock = std::make_unique<RealClock>();
        RealClock* raw = clock.get();
        loop = std::make_shared<RunLoop>(std::move(clock));
        raw->attach(loop);
    }
    ~MainLoopHolder() override { clearSingletonInstance(); }

    std::shared_ptr<RunLoop> loop;
    JUCE_DECLARE_SINGLETON(MainLoopHolder, false)
};

JUCE_IMPLEMENT_SINGLETON(MainLoopHolder)

} // namespace

// A timer descriptor on the monotonic clock (the steady clock's), which the message loop
// sleeps on with everything else: nothing wakes the program between due entries.
class RealClock::Wakeup {
public:
    explicit Wakeup(RealClock& clock) : clock_(clock), fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
    {
        if (fd_ < 0)
            throw std::runtime_error("no timer descriptor for the main run loop");
        juce::MessageManager::getInstance();
        juce::LinuxEventLoop::registerFdCallback(
            fd_, [this](int) { fire(); }, POLLIN);
    }
    ~Wakeup()
    {
        juce::LinuxEventLoop::unregisterFdCallback(fd_);
        close(fd_);
    }

    // At `seconds` on the steady clock; a time already past fires at once.
    void armAt(double seconds)
    {
        // Rounded up, so the loop never wakes before the entry is due.
        double whole = std::floor(seconds);
        double nanoseconds = std::ceil((seconds - whole) * 1e9);
        if (nanoseconds >= 1e9)
            whole += 1, nanoseconds = 0;
        itimerspec spec{};
        spec.it_value.tv_sec = static_cast<time_t>(whole);
        spec.it_value.tv_nsec = static_cast<long>(nanoseconds);
        if (spec.it_value.tv_sec <= 0 && spec.it_value.tv_nsec <= 0)
            spec.it_value.tv_nsec = 1; // all zero would disarm
        timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr);
    }
    void disarm()
    {
        const itimerspec none{};
        timerfd_settime(fd_, 0, &none, nullptr);
    }

private:
    void fire()
    {
        std::uint64_t expirations = 0;
        if (read(fd_, &expirations, sizeof expirations) != sizeof expirations)
            return; // re-armed since it became readable
        if (auto loop = clock_.loop_.lock()) {
            while (loop->runEarliestDueBy(clock_.now())) {
            }
            clock_.rearm(loop->earliestDue());
        }
    }

    RealClock& clock_;
    int fd_;
};

RealClock::RealClock() : wakeup_(std::make_unique<Wakeup>(*this)) {}
RealClock::~RealClock() = default;

RunLoop& RealClock::mainLoop() { return *MainLoopHolder::getInstance()->loop; }

void RealClock::attach(std::weak_ptr<RunLoop> loop) { loop_ = std::move(loop); }

double RealClock::now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool RealClock::isMainThread() const
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    return messages != nullptr && messages->isThisTheMessageThread();
}

void RealClock::rearm(std::optional<double> earliest)
{
    if (earliest)
        wakeup_->armAt(*earliest);
    else
        wakeup_->disarm();
}

void RealClock::wakeForPosts()
{
    juce::MessageManager::callAsync([weak = loop_] {
        if (auto loop = weak.lock())
            loop->runPosted();
    });
}

} // namespace Platform
