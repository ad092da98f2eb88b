#include "Platform/RunLoop/RealClock.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <cmath>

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

class RealClock::Wakeup final : public juce::Timer {
public:
    explicit Wakeup(RealClock& clock) : clock_(clock) {}
    ~Wakeup() override { stopTimer(); }

    void timerCallback() override
    {
        stopTimer();
        if (auto loop = clock_.loop_.lock()) {
            while (loop->runEarliestDueBy(clock_.now())) {
            }
            // The message loop's timer may wake a little early: wait for what is left.
            clock_.rearm(loop->earliestDue());
        }
    }

private:
    RealClock& clock_;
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
    if (!earliest) {
        wakeup_->stopTimer();
        return;
    }
    const double ms = std::ceil((*earliest - now()) * 1000.0);
    wakeup_->startTimer(static_cast<int>(std::clamp(ms, 1.0, 2147483647.0)));
}

void RealClock::wakeForPosts()
{
    juce::MessageManager::callAsync([weak = loop_] {
        if (auto loop = weak.lock())
            loop->runPosted();
    });
}

} // namespace Platform
