/*
 * Wraps one run loop entry, remembering its id and a weak reference to its loop.
 */
#include "Platform/RunLoop/Timer.h"

namespace Platform {

void Timer::start(double intervalSeconds, bool repeats, Call call, RunLoop& loop)
{
    // Drops the earlier entry first; otherwise its id would be overwritten and it could no longer
    // be cancelled.
    stop();
    loop_ = loop.weak_from_this();
    id_ = loop.schedule(intervalSeconds, repeats ? intervalSeconds : 0.0, std::move(call));
}

void Timer::stop()
{
    if (auto loop = loop_.lock())
        loop->cancel(id_);
    loop_.reset();
    id_ = 0;
}

bool Timer::isRunning() const
{
    auto loop = loop_.lock();
    return loop && loop->isScheduled(id_);
}

} // namespace Platform
