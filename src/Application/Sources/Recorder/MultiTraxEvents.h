#pragma once
// The listener a screen registers with the studio for its bounce and freeze runs. The
// engine calls it from whatever thread reports; each report is posted to the main run loop
// and reaches the delegate there, in the order posted, while the reporting thread goes on.
// A report still queued when this object goes, or after its delegate was cleared, is
// dropped.

#include "Application/Sources/Contracts/MultiTraxListener.h"

#include <functional>
#include <memory>

class RecorderTraxEventsDelegate;

class MultiTraxEvents final : public MultiTraxListener {
public:
    // Not owned; null delivers nothing.
    explicit MultiTraxEvents(RecorderTraxEventsDelegate* delegate);
    ~MultiTraxEvents() override;
    MultiTraxEvents(const MultiTraxEvents&) = delete;
    MultiTraxEvents& operator=(const MultiTraxEvents&) = delete;

    // Main thread.
    void setDelegate(RecorderTraxEventsDelegate* delegate);
    RecorderTraxEventsDelegate* delegate() const;

    // Any thread.
    void OnStopped() override;
    void OnBounceTracksError() override;
    void OnBounceTracksDone() override;
    void OnBounceTracksProgress(float percent) override;

private:
    struct Target {
        RecorderTraxEventsDelegate* delegate = nullptr;
    };
    void post(std::function<void(RecorderTraxEventsDelegate&)> report);

    // Read only on the main thread; the posted reports hold it weakly.
    std::shared_ptr<Target> target_;
};
