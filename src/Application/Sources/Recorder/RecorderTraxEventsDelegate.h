#pragma once
// A screen's side of the studio's bounce and freeze reports, delivered on the main thread
// by MultiTraxEvents. Every method is optional.

class RecorderTraxEventsDelegate {
public:
    virtual ~RecorderTraxEventsDelegate() = default;
    virtual void multiTraxHadStop() {}
    virtual void multiTraxBounceDone() {}
    virtual void multiTraxBounceError() {}
    virtual void multiTraxBounceProgress(float /*percent*/) {}
};
