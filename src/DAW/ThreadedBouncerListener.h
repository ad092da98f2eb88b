#pragma once
// What the studio hears from a bounce. The bouncer calls the last three, on the bounce
// thread (a bounce that cannot start reports its error on the caller's thread).

namespace Vorn::DAW {

class ThreadedBouncerListener {
public:
    virtual ~ThreadedBouncerListener() = default;
    virtual void OnStopped() {}
    virtual void OnBounceTracksError() = 0;
    virtual void OnBounceTracksDone() = 0;
    virtual void OnBounceTracksProgress(float percent) = 0;
};

} // namespace Vorn::DAW
