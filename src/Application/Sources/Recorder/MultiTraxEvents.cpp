/*
 * Each engine callback becomes a closure queued on the main run loop. The delegate pointer lives
 * in a shared Target that the closures hold weakly, so its owner can clear it or go while reports
 * wait.
 */
#include "Application/Sources/Recorder/MultiTraxEvents.h"

#include "Application/Sources/Recorder/RecorderTraxEventsDelegate.h"
#include "Platform/RunLoop/RunLoop.h"

MultiTraxEvents::MultiTraxEvents(RecorderTraxEventsDelegate* delegate) : target_(std::make_shared<Target>())
{
    target_->delegate = delegate;
}

MultiTraxEvents::~MultiTraxEvents() = default;

void MultiTraxEvents::setDelegate(RecorderTraxEventsDelegate* delegate) { target_->delegate = delegate; }

RecorderTraxEventsDelegate* MultiTraxEvents::delegate() const { return target_->delegate; }

void MultiTraxEvents::post(std::function<void(RecorderTraxEventsDelegate&)> report)
{
    // The closure must not capture this, which may be gone when it runs. It reads the delegate at
    // delivery, so a report already queued goes to the one set last.
    std::weak_ptr<Target> weak = target_;
    Platform::RunLoop::main().postFromAnyThread([weak, report = std::move(report)] {
        if (const auto target = weak.lock(); target && target->delegate)
            report(*target->delegate);
    });
}

void MultiTraxEvents::OnStopped()
{
    post([](RecorderTraxEventsDelegate& d) { d.multiTraxHadStop(); });
}

void MultiTraxEvents::OnBounceTracksError()
{
    post([](RecorderTraxEventsDelegate& d) { d.multiTraxBounceError(); });
}

void MultiTraxEvents::OnBounceTracksDone()
{
    post([](RecorderTraxEventsDelegate& d) { d.multiTraxBounceDone(); });
}

void MultiTraxEvents::OnBounceTracksProgress(float percent)
{
    post([percent](RecorderTraxEventsDelegate& d) { d.multiTraxBounceProgress(percent); });
}
