#pragma once
// The bridge's delegate for mixdowns and single-track renders until the recorder screen
// takes that part: when a render ends it switches bounce mode off and gives the graph and
// the transport back to real time, so the live output sounds again and saves write again,
// then tells its own listener on the main thread.

#include "DAW/ThreadedBouncerListener.h"

#include <functional>
#include <memory>

class DawMultiTrax;

class MixdownListener final : public Vorn::DAW::ThreadedBouncerListener {
public:
    // `ended` hears, on the main thread, whether the render completed; may be empty.
    MixdownListener(DawMultiTrax& bridge, std::function<void(bool done)> ended = {});
    ~MixdownListener() override;
    MixdownListener(const MixdownListener&) = delete;
    MixdownListener& operator=(const MixdownListener&) = delete;

    // Bounce thread.
    void OnBounceTracksError() override { post(false); }
    void OnBounceTracksDone() override { post(true); }
    void OnBounceTracksProgress(float) override {}

private:
    void post(bool done);

    DawMultiTrax& bridge_;
    std::function<void(bool)> ended_;
    // Lets a task posted to the main thread find out that the listener is gone.
    std::shared_ptr<MixdownListener*> self_;
};
